// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "calc/decimals.h"
#include "calc/tabs.h"
#include "calc/tform2.h"
#include "form/utf8.h"
#include "fuzz/checks.h"
#include "fuzz/finding.h"

namespace poteri::fuzz {

namespace {

using Handler = void (TForm2::*)(Object*);

// The deepest handler runs may nest. Each write of a derived text runs the
// derivation once more inside the write, and that nested run may write the
// next derived text before the outer run gets to it: on the DC tab a typed
// section runs SechenieDCChange, its write of the diameter runs it again,
// that run's MoshnostDCChange writes the power (by load resistance), whose
// nested run writes the current, whose nested run calls RaschetDC: six runs.
// A ping-pong between two fields would go on without end.
constexpr int kMaxHandlerDepth = 6;
// The most field changes one user action may cause.
constexpr std::size_t kMaxChangesPerAction = 400;
// Actions decoded from one input.
constexpr int kMaxActions = 200;

int deepestNesting = 0;

// One tab page: its fields from the top of the page down, the derivation
// that recomputes it, its error memo and the lines that memo may show, as the
// tab's description gives them.
struct Page {
  std::string_view name;
  std::vector<Member> fields;
  Handler derivation;
  Member memo;
  std::vector<std::string_view> messages;  // whole lines
  std::string_view limitPrefix;            // a line that goes on with a figure and " Вт"
};

Page Described(const Tab& tab) {
  std::vector<Member> fields = tab.fields;
  fields.push_back(tab.memo);
  return {tab.page, std::move(fields), tab.recalculate, tab.memo, tab.messages, tab.limitMessage};
}

const std::vector<Page>& Pages() {
  static const std::vector<Page> pages = [] {
    std::vector<Page> described;
    for (const Tab& tab : Tabs()) described.push_back(Described(tab));
    return described;
  }();
  return pages;
}

// The error box texts of the floating-point faults.
constexpr std::array<std::string_view, 3> kFaultBoxes = {"Floating point division by zero.",
                                                         "Invalid floating point operation.",
                                                         "Floating point overflow."};
constexpr std::string_view kConversionHead = "'";
constexpr std::string_view kConversionTail = "' is not a valid floating point value.";

bool HasText(const Field& field) {
  return field.Kind() == FieldKind::Text || field.Kind() == FieldKind::EditableCombo;
}

// A memo line that ends in a power limit: the prefix, a figure as the
// writing rule writes it with 3 decimals, then " Вт".
bool IsLimitLine(std::string_view line, std::string_view prefix) {
  constexpr std::string_view kUnit = " Вт";
  if (prefix.empty() || !line.starts_with(prefix) || !line.ends_with(kUnit))
    return false;
  const std::string_view figure =
      line.substr(prefix.size(), line.size() - prefix.size() - kUnit.size());
  try {
    return WriteNumber(Real(ReadNumber(figure)), kResultDecimals) == figure;
  } catch (const FormError&) {
    return false;
  }
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Reads the input from the front, a byte at a time; past its end every byte
// is 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return size_ == 0; }
  std::uint8_t Next() {
    if (size_ == 0)
      return 0;
    --size_;
    return *data_++;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// Characters a user may type: what the key filter lets through, what it
// swallows (signs, letters, space, Enter, the clipboard and undo shortcuts)
// and first letters of list items for the type-ahead.
constexpr char32_t kKeys[] = {U'0', U'1',  U'2', U'3', U'4', U'5', U'6', U'7', U'8',
                              U'9', U',',  U'.', 8,    U'=', U'-', U'+', U'e', U'E',
                              U' ', U'\r', 3,    22,   24,   26,   U'А', U'М', U'Г',
                              U'Д', U'О',  U'Ч', U'Т', U'0', U'1', U'5', U',', 8};

// At a selection, the last byte value presses the Delete key instead.
constexpr std::uint8_t kDeleteByte = 0xFF;

char32_t DecodeKey(std::uint8_t b) {
  if (b < 64)
    return kKeys[b % std::size(kKeys)];
  if (b < 128)
    return b - 32;           // printable ASCII
  return 0x400 + (b - 128);  // the Cyrillic block
}

// Texts a user may paste: numbers in every form the reading rule takes, at
// and beyond its limits and the writing rule's, and texts it refuses.
constexpr std::string_view kPasted[] = {"",
                                        "0",
                                        ",",
                                        "0,",
                                        ",5",
                                        "1,5",
                                        "-5",
                                        "+5",
                                        " 12 ",
                                        "1 2",
                                        "12=",
                                        "1E3",
                                        "1E",
                                        "E3",
                                        "1e-5",
                                        "1E400",
                                        "1E4999",
                                        "1E308",
                                        "1,8E308",
                                        "1,7976931348623157E308",
                                        "4,9E-324",
                                        "1E-400",
                                        "9223372036854775807",
                                        "1E14",
                                        "1E15",
                                        "1E19",
                                        "0,0001",
                                        "0,00004",
                                        "100,00",
                                        "2,50",
                                        "120,0",
                                        "300,0",
                                        "220",
                                        "380",
                                        "0,92",
                                        "1,0001",
                                        "1",
                                        "-1",
                                        "-0",
                                        "35",
                                        "-273",
                                        "1000",
                                        "10",
                                        "100",
                                        "0,025",
                                        "0,026",
                                        "Медь",
                                        "12,5,3",
                                        "1.5",
                                        "0x10",
                                        "nan",
                                        "inf",
                                        "  ",
                                        "\t1",
                                        "-243,157894736842",
                                        "20",
                                        "1E-5",
                                        "7000",
                                        "5E-5"};

// Characters of texts made up on the spot.
constexpr std::string_view kTextAlphabet = "0123456789,,=-+eE 0.";

// Each text as it was typed.
constexpr auto kAsTyped = [](const Field&, const std::string& text) { return text; };

// Gives a field of a fresh form, without a notification, the text, items,
// choice and enabled state that an input holds on another; each text passes
// through `spell`.
template <typename Spell>
void CopyInput(const Field& from, Field& to, Spell spell) {
  switch (from.Kind()) {
    case FieldKind::Text:
      to.InitText(spell(from, from.Text()));
      break;
    case FieldKind::EditableCombo:
      to.InitItems(from.Items(), from.ItemIndex()).InitText(spell(from, from.Text()));
      break;
    case FieldKind::DropDownList:
    case FieldKind::RadioGroup:
      to.InitItems(from.Items(), from.ItemIndex());
      break;
    default:
      break;
  }
  to.InitEnabled(from.Enabled());
}

class ActionRun : public Platform, public Tracer {
 public:
  ActionRun(const std::uint8_t* data, std::size_t size) : in_(data, size) {
    form_.SetPlatform(this);
    form_.SetTracer(this);
    form_.SetObserver([this](const Field& field, Property) { OnChange(field); });
    form_.SetClock([this] { return now_; });
    for (std::size_t p = 0; p < Pages().size(); ++p) {
      for (Member member : Pages()[p].fields) pageOf_[&(form_.*member)] = static_cast<int>(p);
    }
  }

  void Play() {
    // The window activates the form as it is first shown; now and then let
    // actions come before that.
    if ((in_.Next() & 1) == 0)
      ActivateForm();
    for (int n = 0; n < kMaxActions && !in_.Empty(); ++n) Step();
  }

  // After any sequence each page shows what one run of its derivation shows
  // from the same inputs.
  void CheckEndState() {
    if (!activatedCleanly_)
      return;
    for (const Page& page : Pages()) {
      CompareWithOneRun(page);
      CompareWithDoublesSpelledOut(page);
    }
  }

  void ShowError(const std::string& text) override {
    ++errorBoxes_;
    if (std::find(kFaultBoxes.begin(), kFaultBoxes.end(), text) != kFaultBoxes.end())
      return;
    if (!text.starts_with(kConversionHead) || !text.ends_with(kConversionTail) ||
        text.size() < kConversionHead.size() + kConversionTail.size()) {
      Fail("error box with an unknown text " + Quoted(text));
    }
    const std::string failed = text.substr(
        kConversionHead.size(), text.size() - kConversionHead.size() - kConversionTail.size());
    try {
      ReadNumber(failed);
      Fail("error box for the number " + Quoted(failed));
    } catch (const FormError&) {
    }
    if (!SomeFieldHolds(failed))
      Fail("error box for a text no field holds: " + Quoted(failed));
  }

  void OpenUrl(const std::string& url) override {
    if (url != kMakerUrl || actionPage_ != kMakerLabel)
      Fail("opened " + Quoted(url));
  }

 private:
  static constexpr int kAnyPage = -2;
  static constexpr int kMakerLabel = -1;

  [[noreturn]] void Fail(const std::string& what) const {
    std::string story;
    for (const std::string& action : actions_) story += "\n  " + action;
    fuzz::Fail(what + "\nafter the actions:" + story);
  }

  // The handlers' runs, as they begin and end, give how deep they nest.
  void Begin(std::string_view handler) override {
    deepestNesting = std::max(deepestNesting, ++depth_);
    if (depth_ > kMaxHandlerDepth) {
      Fail(std::string(handler) + " nested " + std::to_string(depth_) + " runs deep");
    }
  }
  void End(bool) override { --depth_; }
  void Quantity(std::string_view, long double, const Origin&) override {}

  void OnChange(const Field& field) {
    if (++changes_ > kMaxChangesPerAction)
      Fail("more than a bounded number of changes");
    const auto page = pageOf_.find(&field);
    const int fieldPage = page == pageOf_.end() ? kMakerLabel : page->second;
    if (actionPage_ != kAnyPage && fieldPage != actionPage_) {
      Fail("an action changed " + field.Name() + " on another page");
    }
  }

  bool SomeFieldHolds(std::string_view text) const {
    for (const Field* field : form_.Fields()) {
      const auto page = pageOf_.find(field);
      if (page == pageOf_.end())
        continue;
      if (actionPage_ != kAnyPage && page->second != actionPage_)
        continue;
      if (field->Kind() != FieldKind::Result && field->Kind() != FieldKind::Memo &&
          field->Text() == text) {
        return true;
      }
    }
    return false;
  }

  // Runs one user action with the probes counting from zero below it.
  template <typename Action>
  void Perform(int page, std::string description, Action action) {
    actions_.push_back(std::move(description));
    actionPage_ = page;
    changes_ = 0;
    errorBoxes_ = 0;
    action();
    if (depth_ != 0)
      Fail("a handler run did not end");
    CheckModes();
    for (const Page& p : Pages()) CheckMemo(p);
  }

  void ActivateForm() {
    const bool first = !activated_;
    activated_ = true;
    Perform(kAnyPage, "Activate()", [&] { form_.Activate(); });
    if (first) {
      activatedCleanly_ = errorBoxes_ == 0;
    } else if (changes_ != 0 || errorBoxes_ != 0) {
      Fail("a second activation ran handlers");
    }
  }

  void Step() {
    const std::uint8_t op = in_.Next();
    Field& field = *form_.Fields()[in_.Next() % form_.Fields().size()];
    const auto page = pageOf_.find(&field);
    const int fieldPage = page == pageOf_.end() ? kMakerLabel : page->second;
    const bool takesInput = field.Enabled() && !field.ReadOnly();
    now_ += std::chrono::milliseconds(100);

    switch (op % 8) {
      case 0:
      case 1:
      case 2: {
        const char32_t key = DecodeKey(in_.Next());
        const bool swallowed = field.HasKeyFilter() && Swallows(field, key);
        Perform(fieldPage, Describe("TypeKey", field, key), [&] { form_.TypeKey(field, key); });
        if ((!takesInput || swallowed) && (changes_ != 0 || errorBoxes_ != 0)) {
          Fail("a key that should not reach the field changed the form");
        }
        break;
      }
      case 3: {
        Selection selection{in_.Next() % 16u, in_.Next() % 8u};
        const std::uint8_t byte = in_.Next();
        if (byte == kDeleteByte) {
          Perform(fieldPage,
                  "PressDelete(" + field.Name() + ") at " + std::to_string(selection.start) + "+" +
                      std::to_string(selection.length),
                  [&] { form_.PressDelete(field, selection); });
          if (!takesInput && changes_ != 0)
            Fail("a field that takes no input changed");
          break;
        }
        const char32_t key = DecodeKey(byte);
        Perform(fieldPage,
                Describe("TypeKey", field, key) + " at " + std::to_string(selection.start) + "+" +
                    std::to_string(selection.length),
                [&] { form_.TypeKey(field, key, selection); });
        if (!takesInput && changes_ != 0)
          Fail("a field that takes no input changed");
        break;
      }
      case 4: {
        const std::string text = DecodeText(field);
        Perform(fieldPage, "EditText(" + field.Name() + ", " + Quoted(text) + ")",
                [&] { form_.EditText(field, text); });
        if (!takesInput && changes_ != 0)
          Fail("a field that takes no input changed");
        break;
      }
      case 5: {
        const int index = static_cast<int>(in_.Next() % (field.Items().size() + 3)) - 1;
        const bool same = field.Kind() == FieldKind::RadioGroup && index == field.ItemIndex();
        Perform(fieldPage, "ChooseItem(" + field.Name() + ", " + std::to_string(index) + ")",
                [&] { form_.ChooseItem(field, index); });
        if ((!takesInput || same) && changes_ != 0)
          Fail("a choice that changes nothing did");
        break;
      }
      case 6:
        ActivateForm();
        break;
      default:
        now_ += std::chrono::milliseconds(4 * in_.Next());
        Perform(fieldPage, "Click(" + field.Name() + ")", [&] { form_.Click(field); });
        break;
    }
  }

  // Whether a key typed at the end of the text leaves the form as it was:
  // the key filter passes only digits, backspace, "=" and the first decimal
  // comma, and a list's search takes a swallowed separator as its comma.
  static bool Swallows(const Field& field, char32_t key) {
    if ((key >= U'0' && key <= U'9') || key == 8 || key == U'=')
      return false;
    if (key == U',' || key == U'.') {
      return field.Kind() != FieldKind::DropDownList && field.Text().find(',') != std::string::npos;
    }
    return true;
  }

  static std::string Describe(std::string_view action, const Field& field, char32_t key) {
    return std::string(action) + "(" + field.Name() + ", U+" + std::to_string(key) + ")";
  }

  std::string DecodeText(const Field& field) {
    const std::uint8_t how = in_.Next();
    std::u32string text = ToUtf32(field.Text());
    switch (how % 4) {
      case 0: {  // a piece deleted
        const std::size_t start = std::min<std::size_t>(in_.Next(), text.size());
        text.erase(start, in_.Next() % 4);
        return ToUtf8(text);
      }
      case 1: {  // a pasted text inserted
        const std::size_t start = std::min<std::size_t>(in_.Next(), text.size());
        text.insert(start, ToUtf32(kPasted[in_.Next() % std::size(kPasted)]));
        return ToUtf8(text);
      }
      case 2: {  // a text made up
        std::string made;
        for (int n = in_.Next() % 12; n > 0; --n)
          made += kTextAlphabet[in_.Next() % kTextAlphabet.size()];
        return made;
      }
      default:  // a pasted text in place of the whole
        return std::string(kPasted[in_.Next() % std::size(kPasted)]);
    }
  }

  // The field a radio item makes the typed input is enabled, the fields it
  // derives are not, whatever happened since.
  void CheckModes() const {
    const auto expect = [this](const Field& field, bool enabled) {
      if (field.Enabled() != enabled) {
        Fail(field.Name() + (enabled ? " disabled" : " enabled") + " against its mode");
      }
    };
    const int load = form_.MoshnostTokDC.ItemIndex();
    expect(form_.MoshnostDC, load == 0);
    expect(form_.TokDC, load == 1);
    expect(form_.Soprotivlenie, load == 2);
    expect(form_.SechenieDC, form_.SD.ItemIndex() == 0);
    expect(form_.DiametrDC, form_.SD.ItemIndex() == 1);
    expect(form_.MoshnostAC, form_.MoshnostTokAC.ItemIndex() == 0);
    expect(form_.TokAC, form_.MoshnostTokAC.ItemIndex() != 0);
    expect(form_.MoshnostS, form_.MoshnostTokS.ItemIndex() == 0);
    expect(form_.TokS, form_.MoshnostTokS.ItemIndex() != 0);
  }

  // A visible memo holds one line: the placeholder until the page was first
  // calculated, afterwards one of the page's messages.
  void CheckMemo(const Page& page) const {
    const Field& memo = form_.*page.memo;
    if (!memo.Visible())
      return;
    if (memo.Lines().size() != 1)
      Fail(memo.Name() + " shows other than one line");
    const std::string& line = memo.Lines().front();
    const bool known =
        std::find(page.messages.begin(), page.messages.end(), line) != page.messages.end() ||
        IsLimitLine(line, page.limitPrefix);
    const bool placeholder = !activatedCleanly_ && line.starts_with("Oshibka");
    if (!known && !placeholder)
      Fail(memo.Name() + " shows " + Quoted(line));
  }

  // A fresh form takes the final texts, items and flags of the page's
  // inputs without a notification, and its derivation runs once. Every text
  // it derives must be what the actions left. Its results and memo must be
  // too, unless that one run fails: then the page keeps whatever an earlier
  // run showed, as a failing run writes nothing after the failure.
  void CompareWithOneRun(const Page& page) const {
    TForm2 fresh;
    struct Recorder : Platform {
      int errors = 0;
      void ShowError(const std::string&) override { ++errors; }
      void OpenUrl(const std::string&) override {}
    } recorder;
    fresh.SetPlatform(&recorder);
    for (Member member : page.fields) {
      CopyInput(form_.*member, fresh.*member, kAsTyped);
    }
    bool failed = false;
    try {
      (fresh.*page.derivation)(&fresh);
    } catch (const FormError&) {
      failed = true;
    }
    failed = failed || recorder.errors != 0;

    for (Member member : page.fields) {
      const Field& after = form_.*member;
      const Field& once = fresh.*member;
      const bool result = after.Kind() == FieldKind::Result;
      if ((HasText(after) || (result && !failed)) && after.Text() != once.Text()) {
        Fail(std::string(page.name) + ": " + after.Name() + " holds " + Quoted(after.Text()) +
             ", one run gives " + Quoted(once.Text()));
      }
      if (after.Kind() == FieldKind::Memo && !failed &&
          (after.Visible() != once.Visible() ||
           (after.Visible() && after.Lines() != once.Lines()))) {
        Fail(std::string(page.name) + ": " + after.Name() + " differs from one run's");
      }
    }
  }

  // The handlers use the double a text reads as, never the text or its
  // extended value: one run from the page's inputs and one from the same
  // inputs with every typed number spelled out as the exact decimal of its
  // double must fail alike and show the same derived fields, results and
  // memo. A text that is no double (not a number, or beyond the double range)
  // stays as it is; the derived fields keep their texts in both runs, so that
  // the same writes change them.
  void CompareWithDoublesSpelledOut(const Page& page) const {
    OneRun asTyped(form_, page, kAsTyped);
    OneRun spelled(form_, page, [](const Field& field, const std::string& text) {
      return field.Enabled() ? ExactDouble(text) : text;
    });
    if (asTyped.failures != spelled.failures) {
      const auto first = [](const std::vector<std::string>& failures) {
        return failures.empty() ? std::string("none") : Quoted(failures.front());
      };
      Fail(std::string(page.name) + ": the run fails with " + first(asTyped.failures) +
           ", with the doubles spelled out with " + first(spelled.failures));
    }
    for (Member member : page.fields) {
      const Field& typed = asTyped.form.*member;
      const Field& exact = spelled.form.*member;
      if (HasText(typed) && typed.Enabled())
        continue;
      if (typed.Text() != exact.Text() || typed.Visible() != exact.Visible() ||
          typed.Lines() != exact.Lines()) {
        Fail(std::string(page.name) + ": " + typed.Name() + " holds " + Quoted(typed.Text()) +
             ", with the doubles spelled out " + Quoted(exact.Text()));
      }
    }
  }

  // A fresh form with the final texts, items and flags of a page's inputs,
  // each text passed through `spell`, after one run of the page's
  // derivation; the error boxes it showed and the error that ended it.
  struct OneRun : Platform {
    template <typename Spell>
    OneRun(const TForm2& from, const Page& page, Spell spell) {
      form.SetPlatform(this);
      for (Member member : page.fields) CopyInput(from.*member, form.*member, spell);
      try {
        (form.*page.derivation)(&form);
      } catch (const FormError& error) {
        failures.push_back(error.what());
      }
    }
    void ShowError(const std::string& text) override { failures.push_back(text); }
    void OpenUrl(const std::string&) override {}

    TForm2 form;
    std::vector<std::string> failures;
  };

  // The exact decimal of the double a text reads as, which reads back as the
  // same double with no rounding on the way.
  static std::string ExactDouble(const std::string& text) {
    double value = 0;
    try {
      value = Real(ReadNumber(text)).value();
    } catch (const FormError&) {
      return text;
    }
    // A double has at most 767 significant decimal digits.
    char digits[800];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, 767)
            .ptr;
    std::string spelled(digits, end);
    const std::size_t e = spelled.find('e');
    std::size_t last = spelled.find_last_not_of('0', e - 1);
    if (spelled[last] == '.')
      --last;
    spelled = spelled.substr(0, last + 1) + "E" + spelled.substr(e + 1);
    std::replace(spelled.begin(), spelled.end(), '.', ',');
    return spelled;
  }

  TForm2 form_;
  Bytes in_;
  std::map<const Field*, int> pageOf_;
  std::vector<std::string> actions_;
  std::chrono::milliseconds now_{1000};
  int actionPage_ = kAnyPage;
  std::size_t changes_ = 0;
  int errorBoxes_ = 0;
  int depth_ = 0;
  bool activated_ = false;
  bool activatedCleanly_ = false;
};

}  // namespace

std::optional<std::string> CheckFormActions(const std::uint8_t* data, std::size_t size) {
  try {
    ActionRun run(data, size);
    run.Play();
    run.CheckEndState();
  } catch (const Finding& finding) {
    return finding.what;
  }
  return std::nullopt;
}

int DeepestNesting() {
  return deepestNesting;
}

}  // namespace poteri::fuzz
