#pragma once
// The pages of the rules help, written from the game definitions, and the
// addresses that link them.

#include <QString>
#include <QUrl>
#include <cstdint>

namespace mHelp {
// Topic 0 is the contents page, 1 to 35 the rules of that game type.
constexpr int16_t ContentsTopic = 0;

// A topic's address ("help:27"), the only kind of link the pages carry.
QUrl TopicUrl(int16_t topic);
// The topic of a help address; -1 for anything else.
int16_t TopicOfUrl(const QUrl& url);
// True for the contents and the 35 game types.
bool IsTopic(int16_t topic);
// The style sheet that every page is shown with.
QString PageStyleSheet();
// The HTML of a page: 0 the contents, 1 to 35 the rules of that game type.
QString PageHtml(int16_t topic);
} // namespace mHelp
