/*
 * Asks one question at a time in a modal dialog. The constructor builds the label, edit box and
 * buttons once; each Ask() measures the prompt and the default, lays the same widgets out again
 * and blocks in exec() until the dialog closes. OK accepts, while the abort button and reject()
 * meet in EscBtnClick(), which runs the caller's abort function. Paging keys and wheel turns go to
 * OnScroll when it is set, otherwise to QDialog.
 */
#include "hosts/qt/input_dialog.h"

#include "hosts/qt/qt_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QPalette>

#include <algorithm>
#include "texts/texts.h"

namespace umbro::hosts::qt {
namespace {

// Fixed parts of the dialog, in pixels.
constexpr int DialogBaseWidth = 344;   // dialog width before a prompt widens it
constexpr int ClientWidth = 336;
constexpr int ClientHeight = 167;
constexpr int SideRoom = 70;           // room left beside the label and the edit box
constexpr int PixelsPerCharacter = 15; // edit width per character of the default
constexpr int EditShrinkFactor = 3;
constexpr int MinEditWidth = 150;
// Ask() keeps the rows and heights of these boxes and the button widths, but computes every x
// position and the label and edit widths anew.
constexpr QRect LabelBox{0, 24, 104, 16};
constexpr QRect EditBox{108, 65, 121, 21};
constexpr QRect OkBox{56, 108, 81, 29};
constexpr QRect EscBox{208, 108, 89, 29};
constexpr int DialogFontPixels = 11;
constexpr int LabelFontPixels = 15;
constexpr const char* DialogFontName = "MS Sans Serif";
constexpr std::uint8_t German = 1;
constexpr int EighthsPerNotch = 120;  // one notch of a mouse wheel: 15 degrees
constexpr int LinesPerNotch = 3;

}  // namespace

TEingabeDialog::TEingabeDialog(QWidget* parent, std::function<void()> onAbort)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), onAbort_(std::move(onAbort)) {
  setWindowTitle(QString::fromUtf8(_("Eingabe")));
  setFont(ConsoleFontPixels(DialogFontName, DialogFontPixels, true));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
  setAutoFillBackground(true);
  resize(ClientWidth, ClientHeight);

  Label1 = new QLabel(this);
  Label1->setGeometry(LabelBox);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFont(ConsoleFontPixels(DialogFontName, LabelFontPixels, true));

  Edit = new QLineEdit(this);
  Edit->setGeometry(EditBox);

  OKBtn = new QPushButton(QString::fromUtf8(_("OK")), this);
  OKBtn->setGeometry(OkBox);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  EscBtn = new QPushButton(QString::fromUtf8(_("Abbruch")), this);
  EscBtn->setGeometry(EscBox);
  EscBtn->setToolTip(QString::fromUtf8(_("Abbruch des Programmes")));
  // A focused auto-default button would take over Enter; with this off, Enter still means OK when
  // the abort button has the focus.
  EscBtn->setAutoDefault(false);
  connect(EscBtn, &QPushButton::clicked, this, [this] { EscBtnClick(); });
}

std::string TEingabeDialog::Ask(const std::string& prompt, const std::string& text, const QRect& consoleClient,
                                std::uint8_t language) {
  const QString label = FromLatin1(prompt);
  const int promptWidth = QFontMetrics(Label1->font()).horizontalAdvance(label);
  const int textWidth = PixelsPerCharacter * static_cast<int>(text.size());

  int dialogWidth = DialogBaseWidth;
  if (dialogWidth - SideRoom < promptWidth) dialogWidth = promptWidth + SideRoom;
  // Starts from the width the previous prompt left. This value only helps to size the dialog; the
  // box gets its own width further down. A default of 20 characters is 300 wide, so 370 here and a
  // dialog of 370 + 70 = 440.
  int editWidth = Edit->width();
  if (textWidth + SideRoom > editWidth) {
    editWidth = textWidth + SideRoom;
  } else if (EditShrinkFactor * textWidth < editWidth) {
    editWidth = EditShrinkFactor * textWidth;
  }
  if (editWidth + SideRoom > dialogWidth) dialogWidth = editWidth + SideRoom;
  // A long prompt or answer never widens the dialog beyond the console's screen.
  dialogWidth = std::min(dialogWidth, std::max(ClientWidth, consoleClient.width()));
  setFixedWidth(dialogWidth);

  // Equal gaps left of, between and right of the buttons: (440 - 81 - 89) / 3 = 90 puts OK at 90
  // and the other at 2 * 90 + 81 = 261, ending 90 before the edge.
  const int okLeft = (dialogWidth - OKBtn->width() - EscBtn->width()) / 3;
  OKBtn->move(okLeft, OKBtn->y());
  EscBtn->move(2 * okLeft + OKBtn->width(), EscBtn->y());

  // The 20-character default gets 300, a short one at least 150, and a very long one stops 70
  // short of the dialog's width.
  editWidth = std::min(std::max(textWidth, MinEditWidth), dialogWidth - SideRoom);
  Edit->setGeometry((dialogWidth - editWidth) / 2, Edit->y(), editWidth, Edit->height());
  Edit->setText(FromLatin1(text));
  Label1->setText(label);
  const int labelWidth = std::min(promptWidth, dialogWidth);
  Label1->setGeometry((dialogWidth - labelWidth) / 2, Label1->y(), labelWidth, Label1->height());

  move(consoleClient.x() + (consoleClient.width() - dialogWidth) / 2,
       consoleClient.y() + (consoleClient.height() - frameGeometry().height()) / 2);
  setWindowTitle(QString::fromUtf8(language == German ? _("Eingabe") : _("Input")));

  // The result code is not looked at: the text is returned after a rejection too.
  exec();
  return ToLatin1(Edit->text());
}

// QDialog calls this for Esc, so the key takes the same path as the button.
void TEingabeDialog::reject() { EscBtnClick(); }

// The edit box leaves these keys to the dialog.
void TEingabeDialog::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (OnScroll && event->modifiers() == Qt::NoModifier &&
      (key == Qt::Key_PageDown || key == Qt::Key_PageUp || key == Qt::Key_Down || key == Qt::Key_Up)) {
    const bool page = key == Qt::Key_PageDown || key == Qt::Key_PageUp;
    OnScroll(key == Qt::Key_PageDown || key == Qt::Key_Down ? 1 : -1,
             page ? console::ScrollUnit::Pages : console::ScrollUnit::Lines);
    return;
  }
  QDialog::keyPressEvent(event);
}

// A wheel turned away from the user shows the text's beginning, as in every text window.
void TEingabeDialog::wheelEvent(QWheelEvent* event) {
  if (!OnScroll) return QDialog::wheelEvent(event);
  wheelEighths_ += event->angleDelta().y();
  // One line is 120 / 3 = 40 eighths, and the division truncates towards zero. A turn of 50 gives
  // -1 line, and the next statement leaves 10 for later, so fine-grained wheels and touchpads lose
  // nothing.
  const int lines = -wheelEighths_ * LinesPerNotch / EighthsPerNotch;
  wheelEighths_ += lines * EighthsPerNotch / LinesPerNotch;
  if (lines != 0) OnScroll(lines, console::ScrollUnit::Lines);
  event->accept();
}

// Closes with done() and not reject(), which is overridden to call this method and would recurse
// without end.
void TEingabeDialog::EscBtnClick() {
  onAbort_();
  // Only reached when the program's end was intercepted (tests): close the dialog.
  done(QDialog::Rejected);
}

void TEingabeDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Without a window manager a new window does not get the keyboard by itself.
  activateWindow();
  Naechster();
}

void TEingabeDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Runs again when the user comes back from another window, not only on the first show.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Naechster();
}

void TEingabeDialog::Naechster() {
  Edit->setFocus();
  // With everything selected, the first typed character replaces the default.
  Edit->selectAll();
}

}  // namespace umbro::hosts::qt
