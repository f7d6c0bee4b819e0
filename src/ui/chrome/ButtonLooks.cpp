/*
 * Maps a picture button's tag to the names of its pressed and released picture templates through
 * one fixed table. Both lookups share one linear search and differ only in the column they return,
 * so a tag has either both looks or neither.
 */
#include "ButtonLooks.h"

#include <array>

namespace vantrelo {

namespace {

struct Look
{
    const char* tag;
    const char* pressed;
    const char* released;
};

// Tags must stay unique, because the search returns the first matching row. Tag "3" has no row,
// and the only tag above "12" is "20".
constexpr std::array<Look, 12> kLooks{{
    {"1", "imgButtonwhitesm", "imgButtonplainsm"},
    {"2", "imgButtonwhitelg", "imgButtonplainlg"},
    {"4", "imgButtonMoveRightHi", "imgButtonMoveRight"},
    {"5", "imgButtonMoveLeftHi", "imgButtonMoveLeft"},
    {"6", "imgButtonClearHi", "imgButtonClear"},
    {"7", "imgButtonListHi", "imgButtonList"},
    {"8", "imgButtonAddHi", "imgButtonAdd"},
    {"9", "imgButtonEditHi", "imgButtonEdit"},
    {"10", "imgButtonDelHi", "imgButtonDel"},
    {"11", "imgButtonSendHi", "imgButtonSend"},
    {"12", "imgSendLaterHi", "imgSendLater"},
    {"20", "imgDropDownButtonBack", "imgDropDownButtonfront"},
}};

// Tags are compared exactly as text, so "01" or " 1" finds no row. A null result makes both
// lookups answer nullopt.
const Look* find(const QString& tag)
{
    for (const Look& look : kLooks) {
        if (tag == QLatin1String(look.tag))
            return &look;
    }
    return nullptr;
}

} // namespace

std::optional<QString> pressedTemplate(const QString& tag)
{
    if (const Look* look = find(tag))
        return QString::fromLatin1(look->pressed);
    return std::nullopt;
}

std::optional<QString> releasedTemplate(const QString& tag)
{
    if (const Look* look = find(tag))
        return QString::fromLatin1(look->released);
    return std::nullopt;
}

} // namespace vantrelo
