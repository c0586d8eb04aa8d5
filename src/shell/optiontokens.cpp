/*
 * Turns an option text into changes to a settings record. TokenizeOptionText splits the text,
 * ClassifyToken tells each token's form, and ApplyOptionToken sends it on. Long forms go through
 * LongFormField to ApplyOptionValue, short forms through the kShortForms table, and window-state
 * lines to ReadWindowStateLine. ApplyOptionText does this token by token in text order, so a later
 * token that sets a field wins over an earlier one. The origin decides only whether aa and
 * window-state lines are taken.
 */
#include "shell/optiontokens.h"

#include "shell/optiontextchars.h"
#include "shell/optionvalues.h"
#include "shell/windowstatelines.h"

namespace {

using namespace optiontext;

// Keys that FindOptionField does not know are dropped silently, so short forms get the same
// parsing and ranges as their long forms.
void ApplyNamedValue(cOptions& record, std::u16string_view key, std::u16string_view value) {
  if (const cOptionField* field = FindOptionField(key)) ApplyOptionValue(record, *field, value);
}

// Short forms: "/" and a letter, followed directly by the value for key. With a switch key
// (/A, /D) a number above 0 also switches on, and 0 switches off without a value.
struct cShortForm {
  char16_t letter;
  std::u16string_view key;
  std::u16string_view switchKey;
};
constexpr cShortForm kShortForms[] = {
    {u'A', u"zb", u"za"}, {u'D', u"di", u"ds"}, {u'H', u"ph", {}}, {u'I', u"zi", {}},
    {u'M', u"pm", {}},    {u'S', u"fs", {}},    {u'U', u"fu", {}},
};

// ClassifyToken guarantees at least two characters here. Example: "/A5" sets za to 1 and zb to 5;
// "/A0" sets za to 0 and leaves zb; "/Ax" changes nothing but still counts as recognised.
int ApplyShortForm(cOptions& record, std::u16string_view token) {
  const char16_t letter = UpperAscii(token[1]);
  const std::u16string_view rest = token.substr(2);
  const bool positive = StartsWithDigit(rest) && LeadingNumber(rest) > 0;
  if (letter == u'Z') {
    // A number is a fixed zoom factor; anything else a zoom mode.
    if (positive) {
      // "/Z150" sets zm to f and zf to 150, while "/Z0" hands "0" to zm as a mode.
      ApplyNamedValue(record, u"zm", u"f");
      ApplyNamedValue(record, u"zf", rest);
    } else {
      ApplyNamedValue(record, u"zm", rest);
    }
    return 1;
  }
  for (const cShortForm& form : kShortForms) {
    if (form.letter != letter) continue;
    if (form.switchKey.empty()) {
      ApplyNamedValue(record, form.key, rest);
    } else if (StartsWithDigit(rest)) {
      ApplyNamedValue(record, form.switchKey, positive ? u"1" : u"0");
      if (positive) ApplyNamedValue(record, form.key, rest);
    }
    return 1;
  }
  return 0;
}

}  // namespace

std::vector<std::u16string> TokenizeOptionText(std::u16string_view text) {
  std::vector<std::u16string> tokens;
  size_t at = 0;
  while (true) {
    while (at < text.size() && text[at] <= 32) ++at;
    if (at == text.size()) break;
    std::u16string token;
    bool quoted = false;
    for (; at < text.size(); ++at) {
      const char16_t c = text[at];
      // The quote only toggles and is never kept: /fo:"a b" gives the single token /fo:a b. An
      // unclosed quote runs to the end of the text.
      if (c == u'"') {
        quoted = !quoted;
      } else if (!quoted && c <= 32) {
        break;
      } else {
        token += c;
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

eTokenKind ClassifyToken(std::u16string_view token) {
  if (token.size() < 2 || token[0] != u'/') return eTokenKind::kSkipped;
  if (token[1] == u'$') return eTokenKind::kWindowState;
  // A colon at index 3 or 4 marks a key of two or three letters, as in "/zm:f" or "/abc:1"; other
  // tokens such as "/A5" are short forms.
  if (token.size() >= 4 && (token[3] == u':' || (token.size() >= 5 && token[4] == u':')))
    return eTokenKind::kLongForm;
  return eTokenKind::kShortForm;
}

const cOptionField* LongFormField(std::u16string_view token) {
  if (ClassifyToken(token) != eTokenKind::kLongForm) return nullptr;
  std::u16string key{LowerAscii(token[1]), LowerAscii(token[2])};
  // With "/zmx:f" the key zmx is tried first, then zm; either way the value starts after the colon
  // at index 4.
  if (token[3] != u':') {
    // A third letter counts only for the keys of three letters.
    key += LowerAscii(token[3]);
    if (const cOptionField* field = FindOptionField(key)) return field;
    key.pop_back();
  }
  return FindOptionField(key);
}

int ApplyOptionToken(cOptions& record, cWindowState& windowState, std::u16string_view token,
                     eOptionOrigin origin) {
  switch (ClassifyToken(token)) {
    case eTokenKind::kSkipped:
      return 0;
    case eTokenKind::kLongForm: {
      const cOptionField* field = LongFormField(token);
      if (!field) return 0;
      const bool configFile =
          origin == eOptionOrigin::configFile || origin == eOptionOrigin::userConfigFile;
      if (field->key == u"aa" && configFile) return 0;
      // Matches the two colon positions ClassifyToken accepted.
      const size_t colon = token[3] == u':' ? 3 : 4;
      ApplyOptionValue(record, *field, token.substr(colon + 1));
      return 1;
    }
    case eTokenKind::kShortForm:
      return ApplyShortForm(record, token);
    case eTokenKind::kWindowState:
      if (origin != eOptionOrigin::configFile) return 0;
      return ReadWindowStateLine(windowState, token) ? 1 : 0;
  }
  return 0;
}

int ApplyOptionText(cOptions& record, cWindowState& windowState, std::u16string_view text,
                    eOptionOrigin origin) {
  // Sums the 0 or 1 that each token returns.
  int recognised = 0;
  for (const std::u16string& token : TokenizeOptionText(text))
    recognised += ApplyOptionToken(record, windowState, token, origin);
  return recognised;
}
