// The input dialog of the prompts: a label with the question, a one-line edit box preset
// with the default, "OK" (Enter) and "Abbruch" (Esc, ends the program). Created once and
// reused; each prompt sizes and centres it over the console window.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>

#include "console/intro_page.h"

namespace umbro::hosts::qt {

class TEingabeDialog : public QDialog {
 public:
  // onAbort ends the program ("Abbruch" clicked or Esc typed).
  TEingabeDialog(QWidget* parent, std::function<void()> onAbort);

  // Sizes the dialog for the prompt and the default text, centres it on consoleClient
  // (the console window's client area in screen coordinates), shows it modally and
  // returns the text in the edit box when it closes.
  std::string Ask(const std::string& prompt, const std::string& text, const QRect& consoleClient,
                  std::uint8_t language);

  // Page Up/Page Down, the arrow keys up and down and the wheel over the dialog, passed on
  // as (amount, unit) for the introduction behind it, positive towards the text's end.
  std::function<void(int amount, console::ScrollUnit unit)> OnScroll;

  QLabel* Label1;
  QLineEdit* Edit;
  QPushButton* OKBtn;
  QPushButton* EscBtn;

 protected:
  void reject() override;  // Esc
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void EscBtnClick();
  // Activation: focus to the edit box with its whole text selected.
  void Naechster();

  std::function<void()> onAbort_;
  int wheelEighths_ = 0;  // the wheel's turn not yet passed on, in eighths of a degree
};

}  // namespace umbro::hosts::qt
