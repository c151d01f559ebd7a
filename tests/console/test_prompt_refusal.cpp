// What a host is told while it asks: the rule a refused answer broke, from the first asking
// when the offered answer (a preset of the browser page's address) is refused, and again
// after a typed answer is refused; nothing while the answer offered is one the check takes.
// A host that records each question stands in for the page's dialog.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/console_state.h"
#include "hosts/headless/headless_host.h"

namespace umbro::console {
namespace {

// Answers each question with the next typed text (Enter: the offered one) and records what
// it was asked with.
class RecordingHost : public hosts::headless::HeadlessHost {
 public:
  struct Asked {
    std::string prompt, offered, refusal;
  };
  void Attach(ConsoleState& state) override {
    state_ = &state;
    HeadlessHost::Attach(state);
  }
  std::optional<std::string> Ask(const std::string& prompt, const std::string& text, std::uint8_t) override {
    asked.push_back({prompt, text, state_->promptRefusal});
    if (typed.empty()) return std::nullopt;
    std::string answer = typed.front();
    typed.pop_front();
    return answer == Enter ? text : answer;
  }
  static constexpr const char* Enter = "\n";
  std::deque<std::string> typed;
  std::vector<Asked> asked;

 private:
  ConsoleState* state_ = nullptr;
};

struct AskingConsole {
  AskingConsole() {
    auto recording = std::make_unique<RecordingHost>();
    host = recording.get();
    // Not headless: the console asks its host, as the window and the page do.
    console = std::make_unique<Console>(std::move(recording), ConsoleOptions{false, 320, 200, 1.0, "/opt/umbro/umbrograf"});
    console->ExitFunction = [](int) {};
  }
  RecordingHost* host = nullptr;
  std::unique_ptr<Console> console;
};

const Console::RealCheck ZoneCheck = [](long double zone) {
  return zone < -12 || zone > 14 ? std::string("a zone from -12 to 14") : std::string();
};

TEST(PromptRefusal, AnOfferedAnswerTheCheckRefusesIsAskedWithItsRuleFromTheStart) {
  AskingConsole a;
  a.host->typed = {"1e", "15", "5.5"};
  std::string text = "99";  // the refused preset
  long double zone = 0;
  a.console->PromptReal("time difference (t-UT) in hours", text, zone, ZoneCheck);
  EXPECT_EQ(zone, 5.5L);
  ASSERT_EQ(a.host->asked.size(), 3u);
  EXPECT_EQ(a.host->asked[0].offered, "99");
  EXPECT_EQ(a.host->asked[0].refusal, "a zone from -12 to 14");
  EXPECT_EQ(a.host->asked[1].offered, "1e");  // no number: the converter's refusal
  EXPECT_FALSE(a.host->asked[1].refusal.empty());
  EXPECT_NE(a.host->asked[1].refusal, "a zone from -12 to 14");
  EXPECT_EQ(a.host->asked[2].refusal, "a zone from -12 to 14");  // 15 refused by the check
}

TEST(PromptRefusal, AnAnswerTheCheckTakesIsAskedWithoutOne) {
  AskingConsole a;
  a.host->typed = {RecordingHost::Enter, "7"};
  std::string text = "2";
  long double zone = 0;
  a.console->PromptReal("time difference (t-UT) in hours", text, zone, ZoneCheck);
  std::int32_t month = 0;
  std::string monthText = "6";
  a.console->PromptInt("Month", monthText, month, [](std::int32_t m) { return m < 1 || m > 12 ? "1 to 12" : ""; });
  ASSERT_EQ(a.host->asked.size(), 2u);
  EXPECT_EQ(zone, 2.0L);
  EXPECT_EQ(month, 7);
  EXPECT_EQ(a.host->asked[0].refusal, "");
  EXPECT_EQ(a.host->asked[1].refusal, "");
}

}  // namespace
}  // namespace umbro::console
