/*
 * Builds the help as HTML text: a rules page for a game type, and a contents page with the game
 * list, the mouse help and the menu table. PageHtml picks the page by topic number; TopicUrl and
 * TopicOfUrl turn such numbers into link addresses and back. A rules page is derived from the
 * game's definition: suitsOf and dealTableau first work out the deck and the deal as plain
 * numbers, and the sentence helpers then put those numbers and the order rules into words. Most
 * helpers return plain text that is escaped once where it enters the page, while a few return
 * finished markup that must not be escaped again. Nothing is cached or shared between calls, so a
 * page is built anew for each request.
 */
#include "table/help_pages.h"

#include "catalogue/catalogue.h"
#include "catalogue/definition_codes.h"
#include "catalogue/game_ids.h"
#include "catalogue/games.h"
#include "play/building_rules.h"
#include "play/deal.h"
#include "play/drag_drop.h"
#include "play/shuffle.h"
#include "table/menu_items.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace mHelp {
namespace {

using namespace CellKind;

// Also the length of a complete run, so rulesPage divides the deck by it to get the number of
// runs.
constexpr int RanksPerSuit = 13;
// Shared by TopicUrl, which writes it, and TopicOfUrl, which checks for it, so the two stay in
// step.
constexpr QLatin1StringView HelpScheme("help");

// For plain text only. Running it over text that already holds tags would show those tags as
// characters on the page.
QString esc(const QString& text) { return text.toHtmlEscaped(); }

// Ranks count from 0, so 0 gives Ace and 12 gives King.
QString rankName(int num)
{
    static const std::array<const char*, RanksPerSuit> names = {
        "Ace", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Jack", "Queen", "King"};
    // The range test must come before the cast: a negative number turned into size_t would index
    // far outside the array. A number without a name is shown as digits.
    return num >= 0 && num < RanksPerSuit ? QString::fromLatin1(names[size_t(num)]) : QString::number(num);
}

// There is no range check here, so suit must be 0 to 3. suitsOf passes its loop index, which keeps
// to that.
QString suitName(int suit)
{
    // The order has to match the suit numbers that mCards::DeckSuit returns, because suitsOf uses
    // the same number to count cards and to look up the name. The deal by suit in rulesPage names
    // its piles in this order too.
    static const std::array<const char*, 4> names = {"Hearts", "Spades", "Diamonds", "Clubs"};
    return QString::fromLatin1(names[size_t(suit)]);
}

// "a", "a and b", "a, b and c".
QString joinAnd(const QStringList& items)
{
    // Joining fewer than two items gives the item itself, or an empty string for an empty list. It
    // also keeps the code below from calling last() on an empty list.
    if (items.size() < 2)
        return items.join(QString());
    // All items but the last are joined by commas and the last is added with "and": 1, 2, 3
    // becomes "1, 2 and 3".
    return QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ")
           + items.last();
}

// Puts a number before its noun and picks the form: 1 gives "1 card", while 0 and 50 give "0
// cards" and "50 cards". The caller supplies both forms, which may hold a verb as well, as in
// "card lies" and "cards lie".
QString count(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(n == 1 ? one : many));
}

// Small counts in words, as in "every card four times".
QString inWords(int n)
{
    // The array index is the number itself, so "no" stands for 0 and the last entry for 12.
    static const std::array<const char*, 13> words = {"no",   "one", "two",   "three", "four",   "five",  "six",
                                                      "seven", "eight", "nine", "ten",   "eleven", "twelve"};
    // Numbers beyond the list fall back to digits: 12 gives "twelve" and 13 gives "13".
    return n >= 0 && n < int(words.size()) ? QString::fromLatin1(words[size_t(n)]) : QString::number(n);
}

// Takes its argument by value so that the first letter can be changed in place without touching
// the caller's string.
QString capitalised(QString text)
{
    // An empty string has no first character to write to, so it is returned as it came.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// Returns markup with its text already escaped. The result must go into the page as it is, and a
// sentence containing it must not be passed through esc.
QString bold(const QString& text) { return QStringLiteral("<b>%1</b>").arg(esc(text)); }

// The deck as the selection dialog names it.
QString deckText(int16_t total)
{
    // A deck size without a name of its own is described by its card count instead, so the facts
    // table has no blank entry.
    const QString name = mGames::DeckName(total);
    return name.isEmpty() ? count(total, "card", "cards") : name;
}

// ---- The cards -------------------------------------------------------------

struct Suits {
    QStringList names;  // the suits in play, Hearts first
    int copies = 0;     // how often every card of them is in the game; 0 if uneven
};

// Finds which suits the deck holds and how often each card occurs, by asking for the suit of every
// card number from 0 to TotalCards() - 1 and tallying the answers.
Suits suitsOf(const cGames& g)
{
    std::array<int, 4> cards{};
    for (int v = 0; v < g.TotalCards(); ++v)
        ++cards[size_t(mCards::DeckSuit(int16_t(v), g.SuitType()))];
    Suits s;
    // Stays at -1 until the first suit in play has been counted, which lets that suit pass the
    // comparison below with nothing to compare against.
    int perSuit = -1;
    bool even = true;
    for (int suit = 0; suit < 4; ++suit) {
        // A suit without cards is not in play. It must be skipped before the evenness test, or a
        // two-suit deck would count as uneven.
        if (cards[size_t(suit)] == 0)
            continue;
        s.names << suitName(suit);
        // The deck is even when all suits in play have the same number of cards and that number is
        // a multiple of 13. Once false, the flag stays false for the remaining suits.
        even = even && (perSuit < 0 || perSuit == cards[size_t(suit)]) && cards[size_t(suit)] % RanksPerSuit == 0;
        perSuit = cards[size_t(suit)];
    }
    // With 104 cards in four suits each suit has 26, so copies is 26 / 13 = 2. With 104 cards in a
    // single suit it is 104 / 13 = 8. The test on perSuit keeps an empty deck at 0.
    s.copies = even && perSuit > 0 ? perSuit / RanksPerSuit : 0;
    return s;
}

QString suitsSummary(const Suits& s)
{
    // Gives "Hearts only" for a single suit and a plain list such as "Hearts and Spades"
    // otherwise.
    return s.names.size() == 1 ? s.names.first() + QStringLiteral(" only") : joinAnd(s.names);
}

// Joins three parts: deck size, suits and copies. A deck of 104 cards in two suits reads "104
// cards, Hearts and Spades only, every card four times."
QString cardsSentence(const cGames& g, const Suits& s)
{
    // The phrases "One deck" and "Two decks" are kept for games with all four suits. 104 cards of
    // one suit are not two ordinary decks, so they are described by the bare count.
    const bool fullDecks = s.names.size() == 4;
    QString deck = count(g.TotalCards(), "card", "cards");
    if (g.TotalCards() == 26)
        deck = QStringLiteral("A stripped deck of 26 cards");
    else if (fullDecks && g.TotalCards() == 104)
        deck = QStringLiteral("Two decks, 104 cards");
    else if (fullDecks && g.TotalCards() == 52)
        deck = QStringLiteral("One deck, 52 cards");
    QString suits;
    if (s.names.size() == 1)
        suits = QStringLiteral("all %1").arg(s.names.first());
    else if (s.names.size() == 4)
        suits = QStringLiteral("in all four suits");
    else
        suits = QStringLiteral("%1 only").arg(joinAnd(s.names));
    QString copies;
    switch (s.copies) {
    // An uneven deck has no single number of copies, so the sentence ends after the suits.
    case 0:
        break;
    case 1:
        copies = QStringLiteral(", one of each card");
        break;
    case 2:
        copies = QStringLiteral(", every card twice");
        break;
    default:
        copies = QStringLiteral(", every card %1 times").arg(inWords(s.copies));
        break;
    }
    // The copies part brings its own comma, so leaving it empty leaves no stray punctuation
    // behind.
    return QStringLiteral("%1, %2%3.").arg(deck, suits, copies);
}

// ---- The deal --------------------------------------------------------------

struct PileDeal {
    // Numbers of cards, not positions. The sentences built from them take the face-down cards to
    // lie beneath the face-up ones.
    int down = 0;
    int up = 0;
    int size() const { return down + up; }
};

// The result of dealTableau. The pile counts are filled in only for a fixed deal; when random or
// bySuit is set they stay at zero and dealt alone is meaningful. Code that describes single piles
// therefore has to check the two flags first.
struct TableauDeal {
    std::vector<PileDeal> piles;  // one per tableau pile
    bool random = false;          // each card onto a pile drawn at random
    bool bySuit = false;          // each card onto the pile of its suit
    int dealt = 0;
    // The sum of the down counts of all piles. Random deals and deals by suit leave it at 0, which
    // rulesPage reports as all face up.
    int faceDown = 0;
};

// What the deal lays on the tableau from `available` stock cards, by the
// game's deal pattern.
TableauDeal dealTableau(const cGames& g, int available)
{
    TableauDeal d;
    // A negative pile count is held to 0, since it would otherwise become an enormous size in the
    // resize below.
    const int P = std::max<int>(0, g.Piles(Home));
    d.piles.resize(size_t(P));
    if (P == 0)
        return d;
    // The one place that adds a card to a pile, so that the pile's own count and the two totals
    // cannot drift apart.
    const auto lay = [&](int pile, bool down) {
        PileDeal& p = d.piles[size_t(pile)];
        (down ? p.down : p.up) += 1;
        d.faceDown += down ? 1 : 0;
        ++d.dealt;
    };
    // Goes through the places of the deal pattern and counts cards instead of laying them. The
    // face value passed in is nonzero for a card lying face down.
    const bool fixed = mLoad::ForEachFixedTableauPlace(g, [&](int16_t pile, int16_t, int32_t face) {
        // A card is counted only while the stock still has one and the pile exists. Without the
        // first test, a pattern with more places than cards would make dealt exceed available;
        // without the second, lay would index past the end of the piles.
        if (d.dealt >= available || pile >= P)
            return false;
        lay(pile, face != 0);
        return true;
    });
    // A fixed pattern is fully tallied at this point. The patterns below have no list of places,
    // so only their totals can be given.
    if (fixed)
        return d;
    switch (g.HomeType()) {
    case DealPattern::DealRandom:
        d.random = true;
        // Every card left after the waste and the reserve goes to the tableau, so this pattern
        // leaves no stock.
        d.dealt = available;
        break;
    case DealPattern::DealBySuit:
        d.bySuit = true;
        // This deal lays at most 52 cards: with 104 available it deals 52 and leaves 52 for the
        // stock, and with fewer than 52 it deals what there is.
        d.dealt = std::min(available, 52);
        break;
    default:
        break;
    }
    return d;
}

// "pile 3" or "piles 1 to 4", counted from 1.
QString pileRange(int first, int last)
{
    // Pile numbers come in counted from 0 and go out counted from 1: (2, 2) gives "pile 3", (2, 3)
    // gives "piles 3 and 4" and (0, 3) gives "piles 1 to 4".
    if (first == last)
        return QStringLiteral("pile %1").arg(first + 1);
    const QString range = last == first + 1 ? QStringLiteral("piles %1 and %2") : QStringLiteral("piles %1 to %2");
    return range.arg(first + 1).arg(last + 1);
}

// Runs of neighbouring piles that share a value: (first, last, value).
struct Span {
    // Both ends are included and count from 0, as pileRange expects, so a single pile has first
    // equal to last.
    int first;
    int last;
    int value;
};

// Groups neighbouring piles for which value gives the same number. Sizes 6, 6, 6, 6, 5, 5 become
// the spans (0, 3, 6) and (4, 5, 5). Equal values that are not next to each other stay separate
// spans, and an empty list gives no spans.
template <typename F>
std::vector<Span> spans(const std::vector<PileDeal>& piles, F value)
{
    std::vector<Span> out;
    for (int i = 0; i < int(piles.size()); ++i) {
        const int v = value(piles[size_t(i)]);
        // The test for an empty result must come first, because back() on an empty vector is
        // undefined.
        if (!out.empty() && out.back().value == v)
            out.back().last = i;
        else
            out.push_back({i, i, v});
    }
    return out;
}

// Describes the tableau's arrangement from its pile record, where Div is the number of piles in a
// row, column or group, depending on the layout. An unlisted layout gives an empty string, and
// rulesPage then leaves the item out.
QString layoutSentence(const PileDef& r)
{
    const int P = r.Piles;
    // At least 1, because the next two lines divide by it.
    const int div = std::max<int>(1, r.Div);
    // Rounds up so that a partly filled last row still counts: 10 piles with a Div of 4 make (10 +
    // 3) / 4 = 3 rows.
    const int groups = (P + div - 1) / div;
    // When the piles do not divide evenly the last row is shorter, so 10 piles by 4 read "3 rows
    // of up to 4" and 8 piles by 4 read "2 rows of 4".
    const QString across = P % div ? QStringLiteral("up to %1").arg(div) : QString::number(div);
    switch (r.PileOrder) {
    case PileLayout::LayoutColumns:
        if (groups <= 1)
            return QStringLiteral("The tableau piles lie side by side in one row, their cards spread downwards; "
                                  "they are counted from the left.");
        return QStringLiteral("The tableau piles lie in %1 rows of %2, their cards spread downwards; they are "
                              "counted row by row, from the left.")
            .arg(groups)
            .arg(across);
    // All groups stand in one row here, so only the group size is mentioned and the number of
    // groups plays no part.
    case PileLayout::LayoutGroupedColumns:
        return QStringLiteral("The tableau piles lie side by side in groups of %1, their cards spread downwards; "
                              "they are counted from the left.")
            .arg(div);
    case PileLayout::LayoutFanRows:
        if (groups <= 1)
            return QStringLiteral("The tableau piles lie in one row, each pile fanned out to the right; they are "
                                  "counted from the left.");
        return QStringLiteral("The tableau piles lie in %1 rows of %2, each pile fanned out to the right; they "
                              "are counted row by row, from the left.")
            .arg(groups)
            .arg(across);
    case PileLayout::LayoutFanStacks:
        if (groups <= 1)
            return QStringLiteral("The tableau piles lie one below the other, each pile fanned out to the right; "
                                  "they are counted from the top.");
        return QStringLiteral("The tableau piles lie one below the other in %1 columns of %2, each pile fanned "
                              "out to the right; they are counted from the top of the left column.")
            .arg(groups)
            .arg(across);
    default:
        return QString();
    }
}

// How many cards each pile receives.
QString pileSizes(const TableauDeal& d)
{
    // The wording depends on how many spans of equal size there are: one span gives a single
    // phrase for all piles, two or three give a phrase each, and more give a plain list of
    // numbers. This keeps a staircase deal from turning into a long chain of clauses.
    const std::vector<Span> sizes = spans(d.piles, [](const PileDeal& p) { return p.size(); });
    const int P = int(d.piles.size());
    if (sizes.size() == 1)
        return QStringLiteral("each of the %1 piles gets %2").arg(P).arg(count(sizes.front().value, "card", "cards"));
    // Four piles of 6 followed by six piles of 5 make two spans and read "piles 1 to 4 get 6 cards
    // each and piles 5 to 10 get 5 cards each".
    if (sizes.size() <= 3) {
        QStringList parts;
        for (const Span& s : sizes)
            parts << (s.first == s.last ? QStringLiteral("%1 gets %2").arg(pileRange(s.first, s.last),
                                                                            count(s.value, "card", "cards"))
                                        : QStringLiteral("%1 get %2 each").arg(pileRange(s.first, s.last),
                                                                                count(s.value, "card", "cards")));
        return joinAnd(parts);
    }
    // Piles of 1, 2, 3 and 4 cards make four spans and read "the piles get 1, 2, 3 and 4 cards, in
    // turn".
    QStringList numbers;
    for (const PileDeal& p : d.piles)
        numbers << QString::number(p.size());
    return QStringLiteral("the piles get %1 cards, in turn").arg(joinAnd(numbers));
}

// Which of the dealt cards lie face down.
QString faces(const TableauDeal& d)
{
    // Returning here also guarantees that the list below is not empty: if a card lies face down,
    // some pile has cards, so used[0] exists.
    if (d.faceDown == 0)
        return QStringLiteral("All of them lie face up.");
    // Piles that got no cards are left out, because their zero face-up count would spoil the
    // comparison between the others.
    std::vector<PileDeal> used;
    std::copy_if(d.piles.begin(), d.piles.end(), std::back_inserter(used),
                 [](const PileDeal& p) { return p.size() > 0; });
    // If all piles show the same number of cards, one sentence covers the deal however much the
    // face-down counts differ. Piles with 4 and 5 hidden cards and one shown each still read "Only
    // the top card of each pile lies face up."
    const bool sameUp = std::all_of(used.begin(), used.end(), [&](const PileDeal& p) { return p.up == used[0].up; });
    if (sameUp)
        return used[0].up == 1 ? QStringLiteral("Only the top card of each pile lies face up.")
                               : QStringLiteral("The top %1 cards of each pile lie face up, the others face down.")
                                     .arg(used[0].up);
    // Otherwise the hidden cards are named by ranges of piles. The spans run over all piles, empty
    // ones included, because pileRange needs the true pile numbers.
    QStringList parts;
    for (const Span& s : spans(d.piles, [](const PileDeal& p) { return p.down; }))
        if (s.value > 0)
            parts << QStringLiteral("in %1 the bottom %2 face down")
                         .arg(pileRange(s.first, s.last), count(s.value, "card lies", "cards lie"));
    // The parts begin with a small "in", so the first letter is raised after joining.
    return capitalised(joinAnd(parts)) + QStringLiteral("; all the other cards lie face up.");
}

// ---- Building rules --------------------------------------------------------

using Rule = mFunc::OrderRule;

// The order's display text, or its code where it has none.
QString orderTitle(int32_t order)
{
    // The name comes back as plain text, so callers pass it through bold or factsTable, which
    // escape it.
    const QString name = mFunc::OrderName(int16_t(order));
    return name.isEmpty() ? QStringLiteral("order %1").arg(order) : name;
}

// What a card placed under the rule is, against the card it goes on.
// The rank step of a rule (down, either, up) and its suit rule, in words.
constexpr std::array<const char*, 3> RankStep = {"one rank lower", "one rank lower or higher", "one rank higher"};
// Indexed by the rule's suit value: 0 adds nothing, 1 asks for the same suit, 2 for the other
// colour and 3 allows any. Each entry brings its own leading space or comma, so it can follow a
// phrase directly.
constexpr std::array<const char*, 4> SuitRule = {"", " and of the same suit", " and of the other colour",
                                                 ", in any suit"};

// Meant for step rules. The direction runs from -1 to 1 and is shifted by one to serve as an
// index, so -1 with suit 1 gives "one rank lower and of the same suit".
QString stepPhrase(const Rule& r)
{
    return QStringLiteral("%1%2").arg(QString::fromLatin1(RankStep[size_t(r.direction + 1)]),
                                       QString::fromLatin1(SuitRule[size_t(r.suit)]));
}

// Gives a sample move that fits the rule's direction and suit condition. Suit values other than 1
// and 2 share the wording with "any", since neither suit nor colour limits the move there.
QString example(const Rule& r)
{
    if (r.direction == -1)
        return r.suit == 1 ? QStringLiteral("the 7 of Hearts on the 8 of Hearts")
               : r.suit == 2 ? QStringLiteral("a red 7 on a black 8")
                             : QStringLiteral("any 7 on any 8");
    if (r.direction == 1)
        return r.suit == 1 ? QStringLiteral("the 2 of Hearts on the Ace of Hearts")
               : r.suit == 2 ? QStringLiteral("a black 2 on a red Ace")
                             : QStringLiteral("any 2 on any Ace");
    return r.suit == 1 ? QStringLiteral("the 6 or the 8 of Hearts on the 7 of Hearts")
           : r.suit == 2 ? QStringLiteral("a red 6 or 8 on a black 7")
                         : QStringLiteral("any 6 or 8 on any 7");
}

// Explains what going round the corner allows. Ranks run from Ace to King, so one rank below an
// Ace is a King and one rank above a King is an Ace. The sentences begin with a space because they
// are appended directly after a full stop.
QString wrapSentence(const Rule& r)
{
    if (r.kind != Rule::Step)
        return QString();
    if (r.direction == -1)
        return QStringLiteral(" A King may also go on an Ace.");
    if (r.direction == 1)
        return QStringLiteral(" An Ace may also go on a King.");
    return QStringLiteral(" A King and an Ace may also go on each other.");
}

// What the tableau's building order lets the player lay on a pile.
QString buildingSentence(int32_t order, bool wrap)
{
    // The order code is turned into a rule first, so the text follows from what the rule allows
    // and not from the order's name. None and Any have no step to describe and are dealt with
    // before stepPhrase and example are used.
    const Rule r = mFunc::RuleOf(order);
    if (r.kind == Rule::None)
        return QStringLiteral("No card may be laid on a tableau card.");
    if (r.kind == Rule::Any)
        return QStringLiteral("Any card may be laid on any card.");
    return QStringLiteral("A card may be laid on a card when it is %1 (%2).%3")
        .arg(stepPhrase(r), example(r), wrap ? wrapSentence(r) : QString());
}

// What the arranging order lets the player move as one unit.
QString arrangingSentence(int32_t multiOrder, int32_t order)
{
    // None and Any are answered first, because the sentence at the end needs a direction and a
    // suit condition.
    const Rule r = mFunc::RuleOf(multiOrder);
    if (r.kind == Rule::None)
        return QStringLiteral("Only the top card of a pile can be moved.");
    if (r.kind == Rule::Any)
        return QStringLiteral("Any card of a pile can be moved together with all the cards above it, whatever "
                              "they are.");
    // When building and arranging share one order code, a remark says so, which spares the reader
    // from comparing the two sentences.
    const QString same = multiOrder == order ? QStringLiteral(" (the same order as for building)") : QString();
    // The two word tables are used directly instead of stepPhrase, because "than the card below
    // it" has to stand between the rank and the suit: "one rank lower than the card below it and
    // of the same suit".
    return QStringLiteral("A card can be moved together with the cards above it when each of them is %1 than the "
                          "card below it%2%3. The top card of a pile can always be moved on its own.")
        .arg(QString::fromLatin1(RankStep[size_t(r.direction + 1)]), QString::fromLatin1(SuitRule[size_t(r.suit)]), same);
}

// A negative number means that any card may fill an empty pile. Otherwise it is a rank counted
// from 0, so 12 restricts the pile to Kings.
QString emptyPileSentence(int16_t emptyCardNum)
{
    if (emptyCardNum < 0)
        return QStringLiteral("An empty tableau pile can be filled with any card, or with any run that can be "
                              "moved.");
    return QStringLiteral("An empty tableau pile can be filled only with a %1, or with a run whose bottom card "
                          "is a %1; its empty place shows the %1.")
        .arg(rankName(emptyCardNum));
}

// The short form for the facts table. It reads the number just as emptyPileSentence does, so a
// change to one belongs in the other as well.
QString emptyPileSummary(int16_t emptyCardNum)
{
    return emptyCardNum < 0 ? QStringLiteral("Any card") : QStringLiteral("%1 only").arg(rankName(emptyCardNum));
}

// What makes a complete run under the arranging order.
QString completeRunSentence(int32_t multiOrder)
{
    const Rule r = mFunc::RuleOf(multiOrder);
    if (r.kind == Rule::Any)
        return QStringLiteral("The arranging order Any Card puts no condition on a run: any thirteen cards on top "
                              "of a tableau pile with an Ace on top count as complete, face-down cards included.");
    // A downward step is the case in which thirteen cards ending in an Ace on top must start from
    // a King, so both ends of the run can be named.
    if (r.kind == Rule::Step && r.direction == -1) {
        const QString suits = r.suit == 1   ? QStringLiteral("all of one suit")
                              : r.suit == 2 ? QStringLiteral("in alternating colours")
                                            : QStringLiteral("in any suits");
        return QStringLiteral("A complete run is thirteen cards in sequence on top of a tableau pile, from a King "
                              "down to an Ace on top, %1.")
            .arg(suits);
    }
    return QStringLiteral("A complete run is thirteen cards on top of a tableau pile with an Ace on top, each "
                          "following the card below it by %1.")
        .arg(bold(orderTitle(multiOrder)));
}

// Describes what can be put on a foundation by hand. The result holds the order's name in bold
// markup, so rulesPage adds it to its list without escaping it.
QString foundationPlaySentence(int32_t order, bool wrap)
{
    const Rule r = mFunc::RuleOf(order);
    const QString name = bold(orderTitle(order));
    if (r.kind == Rule::Any)
        return QStringLiteral("You can also move single cards to the foundations yourself: an empty foundation "
                              "takes an Ace, and then any card (%1).")
            .arg(name);
    // A foundation starts with an Ace, the lowest rank. Under a downward order nothing can follow
    // it unless the order wraps round to the King, so the unwrapped downward case gets the same
    // sentence as an order that allows no card at all.
    if (r.kind == Rule::None || (r.direction == -1 && !wrap))
        return QStringLiteral("You can also put an Ace on an empty foundation yourself; no card can follow it "
                              "there by hand, since the foundations build %1.")
            .arg(name);
    return QStringLiteral("You can also move single cards to the foundations yourself: an empty foundation "
                          "takes an Ace, and each further card must be %1 (%2), following %3.")
        .arg(stepPhrase(r), example(r), name);
}

// ---- Flavour ---------------------------------------------------------------

QString intro(int16_t id)
{
    // Returns plain text chosen by game type, with related types sharing a line. A type not listed
    // here gives an empty string, and the page then has no opening paragraph.
    switch (id) {
    case GameID::Arena:
        return QStringLiteral("Two columns of fanned piles face each other across the foundations, like the two "
                              "sides of an arena.");
    case GameID::BakersSpider:
        return QStringLiteral("Every card is out from the start; four reserve cells give the room to dig.");
    case GameID::Beetle:
        return QStringLiteral("Spider with nothing hidden: every card of the tableau lies face up.");
    case GameID::ConeSpider:
        return QStringLiteral("The deal rises to a peak in the middle pile and falls away again.");
    case GameID::DoubleFanSpider:
        return QStringLiteral("Fifteen fans of two decks, almost all of them face down: patience is the word.");
    case GameID::DoubleScorpion:
    case GameID::Scorpion:
    case GameID::VerticalScorpion:
        return QStringLiteral("A Scorpion game: any card can be moved with everything above it, but it may only "
                              "go on the next higher card of its suit.");
    case GameID::Enigma:
        return QStringLiteral("Spider turned upside down: the tableau starts at the top edge of the table, "
                              "with the stock and the foundations below it.");
    case GameID::Epic:
        return QStringLiteral("An epic indeed: all 104 cards are dealt at the start and the stock stays empty.");
    case GameID::Fortune:
        return QStringLiteral("Eighteen short piles in two rows: fortune favours the player who uncovers the "
                              "right card.");
    case GameID::Galaxy:
    case GameID::DoubleGalaxy:
        return QStringLiteral("One suit from end to end, and the runs must keep to it.");
    case GameID::SeeSawSpider:
        return QStringLiteral("The cards fall where chance puts them: no two deals have the same shape.");
    case GameID::SimpleSimon:
    case GameID::DoubleSimon:
        return QStringLiteral("A staircase deal with every card face up: plan before you move.");
    case GameID::Spider:
        return QStringLiteral("The classic: two decks, ten piles and a stock that deals a new row whenever you "
                              "ask.");
    case GameID::SpiderOneSuit:
        return QStringLiteral("Spider for a gentle start: every card is a Heart.");
    case GameID::SpiderTwoSuit:
        return QStringLiteral("Spider with two suits, Hearts and Spades: halfway between the gentle and the "
                              "classic game.");
    case GameID::StrippedSpider:
        return QStringLiteral("A small Spider of two suits: quick to deal, quick to lose.");
    case GameID::WillOTheWisp:
        return QStringLiteral("Seven small piles with only their top cards showing, and a long stock to feed "
                              "them.");
    default:
        return QString();
    }
}

// ---- Page parts ------------------------------------------------------------

QString pageStart(const QString& title)
{
    // Opens the html and body elements, which PageEnd closes. Both page builders must end with it.
    return QStringLiteral("<html><head><title>%1</title></head><body>").arg(esc(title));
}

constexpr QLatin1StringView PageEnd("</body></html>");

QString navLine()
{
    // Each rules page starts with this link, whose address is in the form that TopicOfUrl reads
    // back.
    return QStringLiteral("<p class=\"nav\"><a href=\"%1\">Contents</a></p>")
        .arg(TopicUrl(ContentsTopic).toString());
}

// The items go in as markup, because some of them contain bold text. Escaping plain items is
// therefore the caller's task.
QString list(const QStringList& items)
{
    QString html = QStringLiteral("<ul>");
    for (const QString& item : items)
        html += QStringLiteral("<li>%1</li>").arg(item);
    return html + QStringLiteral("</ul>");
}

// Unlike list, this escapes both columns itself, so rows must be given as plain text.
QString factsTable(const std::vector<std::pair<QString, QString>>& rows)
{
    QString html = QStringLiteral("<table class=\"facts\" cellspacing=\"0\" cellpadding=\"4\">");
    for (const auto& [key, value] : rows)
        html += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(esc(key), esc(value));
    return html + QStringLiteral("</table>");
}

// Puts together the rules of one game type, with id in the range from FirstGameID to LastGameID.
// All figures are worked out at the top, and the sections below share them, so the facts table and
// the sentences cannot contradict each other.
QString rulesPage(int16_t id)
{
    const cGames g = mGames::Definition(id);
    const Suits suits = suitsOf(g);
    const int P = g.Piles(Home);
    const int goals = g.Piles(Goal);
    const int reserve = g.Piles(Res);
    const bool waste = g.Piles(Waste) > 0;
    // Cards that start on the waste or in the reserve are not available to the tableau, so they
    // come off first. Reserve cards count only if the game has reserve cells.
    const int beforeTableau = g.Cards(Waste) + (reserve > 0 ? g.Cards(Res) : 0);
    const int available = std::max(0, g.TotalCards() - beforeTableau);
    const TableauDeal deal = dealTableau(g, available);
    // What the deal leaves in the stock: with 104 cards, none set aside and 54 dealt, 50 remain.
    // The whole stock section depends on this number being above 0.
    const int left = std::max(0, available - deal.dealt);
    const bool rows = g.StockMove() == StockAction::StockDealRow;
    const bool faceUpStock = g.StockType() == StockKind::StockFaceUp;
    // A flag of -1 marks an order that wraps round between King and Ace. The tableau and the
    // foundations are asked separately, as their orders may differ.
    const bool tableWrap = mFunc::WrapFlag(g.AK(Home)) == -1;
    const bool goalWrap = mFunc::WrapFlag(g.AK(Goal)) == -1;
    const int32_t order = g.Order(Home, 0);
    const int32_t multiOrder = g.MultiOrder();
    const Rule runRule = mFunc::RuleOf(multiOrder);

    QString html = pageStart(g.Name()) + navLine();
    html += QStringLiteral("<h1>%1</h1>").arg(esc(g.Name()));
    if (const QString flavour = intro(id); !flavour.isEmpty())
        html += QStringLiteral("<p class=\"intro\">%1</p>").arg(esc(flavour));

    // At a glance.
    QString dealtSummary = count(deal.dealt, "card", "cards");
    // Random deals and deals by suit count no face-down cards, so they read "all face up" here.
    dealtSummary += deal.faceDown > 0 ? QStringLiteral(", %1 face down").arg(deal.faceDown)
                                      : QStringLiteral(", all face up");
    if (deal.random)
        dealtSummary += QStringLiteral(", at random");
    // This text holds when nothing is left. Otherwise the face-up stock is tested before the row
    // deal, the same order of tests as in the stock section below, so both describe the same kind
    // of stock.
    QString stockSummary = QStringLiteral("None (every card is dealt)");
    if (left > 0)
        stockSummary = count(left, "card", "cards")
                       + (faceUpStock ? QStringLiteral(", face up")
                          : rows      ? QStringLiteral(", dealt in rows")
                                      : QStringLiteral(", turned onto the waste"));
    html += factsTable({
        {QStringLiteral("Deck"), deckText(g.TotalCards())},
        {QStringLiteral("Suits"), suitsSummary(suits)},
        {QStringLiteral("Tableau"), count(P, "pile", "piles")},
        {QStringLiteral("Dealt"), dealtSummary},
        {QStringLiteral("Stock"), stockSummary},
        {QStringLiteral("Reserve"), reserve > 0 ? count(reserve, "cell", "cells") : QStringLiteral("None")},
        {QStringLiteral("Foundations"), count(goals, "pile", "piles")},
        {QStringLiteral("Tableau Card Order"), orderTitle(order)},
        {QStringLiteral("Card Arranging Order"), orderTitle(multiOrder)},
        {QStringLiteral("Empty tableau pile"), emptyPileSummary(g.EmptyCardNum())},
    });

    html += QStringLiteral("<h2>Aim of the game</h2>");
    html += QStringLiteral("<p>Move all %1 onto the foundations. Complete runs of thirteen cards go there by "
                           "themselves; the game is won as soon as "
                           "the last card lies on a foundation.</p>")
                .arg(count(g.TotalCards(), "card", "cards"));

    // The deal.
    QStringList dealItems;
    dealItems << esc(cardsSentence(g, suits));
    // An arrangement that layoutSentence has no words for adds no list item.
    if (const QString layout = layoutSentence(g.Record(Home)); !layout.isEmpty())
        dealItems << esc(layout);
    // The random deal and the deal by suit must be tested before the general case, because their
    // pile counts are all zero and pileSizes and faces would describe empty piles.
    if (deal.random) {
        QString text = QStringLiteral("All %1 are dealt face up, each onto a pile drawn at random, so the piles "
                                      "differ in size from deal to deal.")
                           .arg(count(deal.dealt, "card", "cards"));
        // With one or two piles there are no inner piles to compare the outer ones with.
        if (P > 2)
            text += QStringLiteral(" The two outer piles get about half as many cards as the others.");
        dealItems << esc(text);
    } else if (deal.bySuit) {
        // The pile numbers in this text follow the suit order used by suitName.
        dealItems << esc(QStringLiteral("%1 are dealt face up, each onto the pile of its suit: Hearts onto pile 1, "
                                        "Spades onto pile 2, Diamonds onto pile 3 and Clubs onto pile 4.")
                             .arg(count(deal.dealt, "card", "cards")));
    } else if (deal.dealt == 0) {
        dealItems << QStringLiteral("No card is dealt to the tableau.");
    } else {
        dealItems << esc(QStringLiteral("%1 %2 dealt to the %3: %4. %5")
                             .arg(count(deal.dealt, "card", "cards"), deal.dealt == 1 ? "is" : "are",
                                  count(P, "tableau pile", "tableau piles"), pileSizes(deal), faces(deal)));
    }
    if (g.Cards(Waste) > 0 && waste)
        dealItems << esc(QStringLiteral("The waste starts with %1, face up.")
                             .arg(count(g.Cards(Waste), "card", "cards")));
    if (reserve > 0 && g.Cards(Res) > 0)
        dealItems << esc(QStringLiteral("The reserve cells start with %1, face up.")
                             .arg(count(g.Cards(Res), "card", "cards")));
    if (left > 0)
        dealItems << esc(QStringLiteral("The other %1 %2 face %3 in the stock.")
                             .arg(count(left, "card", "cards"), QLatin1String(left == 1 ? "stays" : "stay"),
                                  QLatin1String(faceUpStock ? "up" : "down")));
    else
        dealItems << QStringLiteral("Every card is dealt: there is no stock to play from.");
    // Collects the places that start without cards. The waste is named only when a stock is left,
    // and the foundations are added in every case, so the list has at least one entry to
    // capitalise.
    QStringList empty;
    if (reserve > 0 && g.Cards(Res) == 0)
        empty << QStringLiteral("the reserve cells");
    if (waste && g.Cards(Waste) == 0 && left > 0)
        empty << QStringLiteral("the waste");
    empty << QStringLiteral("the foundations");
    dealItems << esc(capitalised(joinAnd(empty)) + QStringLiteral(" start empty."));
    html += QStringLiteral("<h2>The deal</h2>") + list(dealItems);

    // The tableau.
    QStringList tableau;
    // Only the sentence is escaped here, since the order's name already comes from bold as
    // finished markup.
    tableau << QStringLiteral("Tableau Card Order: %1. %2").arg(bold(orderTitle(order)),
                                                                 esc(buildingSentence(order, tableWrap)));
    tableau << QStringLiteral("Card Arranging Order: %1. %2").arg(bold(orderTitle(multiOrder)),
                                                                   esc(arrangingSentence(multiOrder, order)));
    // If no cards can be moved together there are no runs, so the advice on laying them down is
    // left out.
    if (runRule.kind != Rule::None)
        tableau << esc(QStringLiteral("A run is laid down like a single card: its bottom card must fit the top card "
                                      "of the pile it goes to by the Tableau Card Order."));
    tableau << esc(emptyPileSentence(g.EmptyCardNum()));
    if (deal.faceDown > 0)
        tableau << esc(QStringLiteral("A face-down card turns face up as soon as the last card above it is moved "
                                      "away."));
    html += QStringLiteral("<h2>Building on the tableau</h2>") + list(tableau);

    // Complete runs and the foundations.
    QStringList foundation;
    // The remark about dealing a row appears under the same conditions as the instructions for
    // dealing rows in the stock section, so it does not mention a deal the game lacks.
    foundation << esc(completeRunSentence(multiOrder) + QStringLiteral(" Such a run goes by itself onto a foundation "
                                                                       "at once, Ace first")
                      + (left > 0 && rows && !faceUpStock ? QStringLiteral(", also in the middle of dealing a row.")
                                                          : QStringLiteral(".")));
    // One run for every 13 cards: 104 cards make 8 runs and 52 make 4.
    const int runs = g.TotalCards() / RanksPerSuit;
    // With four runs or fewer, each can have a foundation of its own and nothing needs saying.
    // Eight runs divide evenly and give "two runs on each"; six do not, and (6 + 3) / 4 = 2 gives
    // "up to two runs on each".
    if (goals >= 4 && runs > 4)
        foundation << esc(QStringLiteral("The %1 runs are stacked on the first four foundations, %2 runs on each.")
                              .arg(runs)
                              .arg(runs % 4 ? QStringLiteral("up to %1").arg(inWords((runs + 3) / 4))
                                            : inWords(runs / 4)));
    // The pile's own start and the layout's base offset add up to its vertical position, and a
    // negative sum lies above the top edge.
    if (g.Record(Goal).StartY + g.BaseY() < 0)
        foundation << esc(QStringLiteral("The foundation lies beyond the top edge of the table: completed runs "
                                         "leave the table."));
    // Added without esc because the sentence already contains bold markup.
    foundation << foundationPlaySentence(g.Order(Goal, 0), goalWrap);
    foundation << esc(QStringLiteral("The top card of a foundation can be taken back onto the tableau%1.")
                          .arg(reserve > 0 ? QStringLiteral(" or into an empty reserve cell") : QString()));
    html += QStringLiteral("<h2>Complete runs and the foundations</h2>") + list(foundation);

    // The stock and the waste.
    if (left > 0) {
        QStringList stock;
        if (faceUpStock) {
            stock << esc(QStringLiteral("The top card of the stock lies face up and can be played like any single "
                                        "card."));
        } else if (rows) {
            stock << esc(QStringLiteral("Click the stock to deal a row: one card face up onto each tableau pile, "
                                        "empty piles included. You may deal whenever you like."));
            // A row takes one card per pile, so the division gives the full rows and the remainder
            // the length of the last one. Holding the divisor to at least 1 avoids a division by
            // zero in a game without tableau piles.
            const int full = left / std::max(1, P);
            const int rest = left % std::max(1, P);
            QString rowsText;
            // With 10 piles, 50 cards make 5 rows, 54 make 5 full rows and a short one onto the
            // first 4 piles, and 4 cards make just one short row.
            if (full == 0)
                rowsText = QStringLiteral("The %1 of the stock make one short row, onto the first %2.")
                               .arg(count(left, "card", "cards"), count(rest, "pile", "piles"));
            else if (rest == 0)
                rowsText = QStringLiteral("The %1 of the stock make %2.")
                               .arg(count(left, "card", "cards"), count(full, "row", "rows"));
            else
                rowsText = QStringLiteral("The %1 of the stock make %2 and a last short row onto the first %3.")
                               .arg(count(left, "card", "cards"), count(full, "full row", "full rows"),
                                    count(rest, "pile", "piles"));
            stock << esc(rowsText);
            stock << esc(QStringLiteral("A row counts as one move: one Undo takes the whole row back."));
        } else {
            // The remaining kind of stock feeds the waste card by card. The reserve is mentioned
            // as a target only in games that have one.
            stock << esc(QStringLiteral("Click the stock to turn its top card face up onto the waste. The top card "
                                        "of the waste can be played onto the tableau%1 or onto a foundation.")
                             .arg(reserve > 0 ? QStringLiteral(", into a reserve cell") : QString()));
            stock << esc(QStringLiteral("The stock is gone through once: there is no redeal."));
        }
        if (g.StockType() != StockKind::StockDealOnly && g.StockType() != StockKind::StockSelective)
            stock << esc(QStringLiteral("When the stock is empty, a STOP sign marks its place."));
        html += QStringLiteral("<h2>The stock%1</h2>").arg(waste ? QStringLiteral(" and the waste") : QString())
                + list(stock);
    }

    // The reserve.
    if (reserve > 0) {
        QStringList cells;
        // The waste is slipped into the list of sources only where the game has one, which is why
        // the inserted text starts with a comma.
        cells << esc(QStringLiteral("Each of the %1 holds one card. Any single card from the top of a tableau "
                                    "pile%2 or a foundation can be dropped into an empty cell, but never a run.")
                         .arg(count(reserve, "reserve cell", "reserve cells"),
                              waste ? QStringLiteral(", the waste") : QString()));
        cells << esc(QStringLiteral("A card in a reserve cell can be played onto the tableau or onto a "
                                    "foundation."));
        html += QStringLiteral("<h2>The reserve</h2>") + list(cells);
    }

    return html + PageEnd;
}

// ---- The contents page -----------------------------------------------------

// What a menu item does, by its menu letter and index.
struct Command {
    // Letter and index together identify a menu item and must equal the pair in
    // MenuBar::MenuItems, since contentsPage looks descriptions up by both.
    char menu;
    int index;
    const char* what;
};

// Mixes fixed text with two generated tables, one from the list of game types and one from the
// menu bar's own definitions.
QString contentsPage()
{
    QString html = pageStart(QStringLiteral("Tavrenne Help"));
    html += QStringLiteral("<h1>Tavrenne Help</h1>");
    // The number of games in this text is written out, not computed from the ID list used below.
    html += QStringLiteral(
        "<p>Tavrenne is a collection of 35 patience games of the Spider family for one player. In most of them "
        "you build runs down from the King to the Ace on the tableau; a run of all thirteen cards goes to the "
        "foundations by itself, and the game is won when every card lies there.</p>"
        "<p>Every deal is made from a game number: the same game with the same number always gives the same "
        "deal, so a deal can be played again or handed to a friend.</p>");

    html += QStringLiteral("<h2>The games</h2>");
    html += QStringLiteral("<p>Each name leads to the rules of that game. During a game, Rules (F1) opens the "
                           "rules of the game being played.</p>");
    const std::vector<int16_t> ids = mGames::SortedGameIDs();
    // Read row by row, as the keyboard walks the links.
    constexpr int Columns = 3;
    // Rounds up so that a partly filled last row is kept: 35 games in 3 columns need (35 + 2) / 3
    // = 12 rows.
    const int rowCount = (int(ids.size()) + Columns - 1) / Columns;
    html += QStringLiteral("<table class=\"games\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">");
    for (int row = 0; row < rowCount; ++row) {
        html += QStringLiteral("<tr>");
        for (int col = 0; col < Columns; ++col) {
            const int i = row * Columns + col;
            // A cell is written even when no game is left for it, so all rows keep three columns.
            // With 35 games the last row holds two links and one empty cell.
            html += QStringLiteral("<td width=\"33%\">");
            if (i < int(ids.size()))
                html += QStringLiteral("<a href=\"%1\">%2</a>")
                            .arg(TopicUrl(ids[size_t(i)]).toString(), esc(mGames::Definition(ids[size_t(i)]).Name()));
            html += QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    html += QStringLiteral("<h2>Playing with the mouse</h2>");
    html += list({
        QStringLiteral("Press on a card, move it and let it go over the pile where it should go. When the "
                       "rules do not allow it there, it returns to its place."),
        QStringLiteral("To move a run, press on its bottom card: the cards above it come along when they "
                       "follow the game's Card Arranging Order."),
        QStringLiteral("Click the stock to deal a new row onto the tableau or, in some games, to turn a card "
                       "onto the waste."),
        QStringLiteral("Cards on the waste, in a reserve cell or on a foundation move one at a time, from "
                       "the top."),
        QStringLiteral("A completed run of thirteen cards moves to the foundations by itself."),
        QStringLiteral("Any mouse button does the same."),
    });

    html += QStringLiteral("<h2>Menus and keys</h2>");
    // Autoplay is offered only by game types that allow it.
    bool anyAutoPlay = false;
    // One game type that allows automatic play is enough, because the menu is described once for
    // all games. The loop relies on every number between the first and the last ID having a
    // definition.
    for (int16_t id = FirstGameID; id <= LastGameID; ++id)
        anyAutoPlay = anyAutoPlay || !mGames::Definition(id).DisAutoPlay();
    // The descriptions are found by letter and index, so their order here has no effect on the
    // table.
    const std::vector<Command> commands = {
        {'F', 1, "A new deal of the last game type, with a new random number."},
        {'F', 2, "Choose a game type and the player, look at its preview and its rules, and play it."},
        {'F', 4, "The same deal again from the start."},
        {'F', 5, "Ends the game; it counts as played and not won."},
        {'F', 7, "Deal a game number of your choice of the last game type."},
        {'F', 9, "Ends the program. A game in progress is not recorded."},
        {'G', 1, "Takes back the last move; a dealt row or a completed run goes back in one step."},
        {'G', 2, "Makes an undone move again."},
        {'G', 4,
         anyAutoPlay ? "Switches automatic play on or off."
                     : "Not used by these games: complete runs always go to the foundations by themselves."},
        {'G', 6, "Takes back every move."},
        {'G', 7, "Makes every undone move again."},
        {'G', 9, "Shows or hides the toolbar."},
        {'R', 1, "Plays the undone moves again, one every half second."},
        {'R', 2, "Takes the moves back, one every half second."},
        {'R', 4, "Takes every move back, then replays the whole game from its deal."},
        {'R', 6, "Stops a replay where it is."},
        {'T', 1, "The table colour, the animation speeds and the sounds."},
        {'T', 3, "Add, rename and remove players."},
        {'T', 5, "The games, wins, scores and moves of each player."},
        {'H', 1, "The rules of the game being played; without a game, this page."},
        {'H', 2, "This page."},
        {'H', 6, "About the program."},
    };
    html += QStringLiteral("<table class=\"keys\" cellspacing=\"0\" cellpadding=\"3\">"
                           "<tr><th>Menu</th><th>Command</th><th>Key</th><th>What it does</th></tr>");
    // The captions and keys are the menu bar's own; every item is described.
    char lastMenu = 0;
    // The outer loop fixes the order of the menus and the inner one picks out the items of each,
    // so the rows of a menu stay together even if its items are scattered in the array.
    for (const MenuBar::MenuDef& menu : MenuBar::Menus) {
        for (const MenuBar::MenuItemDef& item : MenuBar::MenuItems) {
            // A caption of a single dash is a separator line in the menu and gets no row.
            if (item.menu != menu.letter || QLatin1String(item.caption) == QLatin1String("-"))
                continue;
            const auto c = std::find_if(commands.begin(), commands.end(), [&](const Command& k) {
                return k.menu == item.menu && k.index == item.index;
            });
            // A menu's name is printed only in its first row. An item without a description still
            // gets its row, with the last cell empty, so a new menu item shows up here even before
            // it is described.
            html += QStringLiteral(
                        "<tr><td class=\"menu\">%1</td><td>%2</td><td class=\"key\">%3</td><td>%4</td></tr>")
                        .arg(menu.letter == lastMenu ? QString() : esc(MenuBar::PlainCaption(menu.caption)),
                             esc(MenuBar::PlainCaption(item.caption)),
                             esc(item.key.toString(QKeySequence::PortableText)),
                             c == commands.end() ? QString() : esc(QString::fromLatin1(c->what)));
            // Set only after a row has been written, so skipped separators do not use up the
            // menu's name.
            lastMenu = menu.letter;
        }
    }
    html += QStringLiteral("</table>");
    html += QStringLiteral("<p>The toolbar offers the most used of these commands; its tool tips name "
                           "them.</p>");

    html += QStringLiteral("<h2>Score, time and moves</h2>");
    // The scoring figures are part of the text and are not read from the code that keeps the
    // score.
    html += QStringLiteral(
        "<p>While a game runs, the menu bar shows its score, its time and the number of moves. The score gains "
        "10 points for every card on the foundations and loses one point every three seconds. When the game "
        "ends, won or not, it is added to the current player's statistics; starting another game or closing "
        "this one counts as a game not won.</p>");

    return html + PageEnd;
}

} // namespace

// Writes the topic as the path of an address without a host, so topic 5 becomes help:5.
QUrl TopicUrl(int16_t topic)
{
    QUrl url;
    url.setScheme(HelpScheme);
    url.setPath(QString::number(topic));
    return url;
}

// Reads a topic back from a clicked link and gives -1 for an address with another scheme, with a
// host, or with a path that is no topic number.
int16_t TopicOfUrl(const QUrl& url)
{
    if (url.scheme() != HelpScheme || !url.host().isEmpty())
        return -1;
    bool ok = false;
    const int topic = url.path().toInt(&ok);
    // Besides parsing, the number written back must equal the path. A path of 007 parses as 7 but
    // differs from "7", so it gives -1.
    return ok && IsTopic(int16_t(topic)) && QString::number(topic) == url.path() ? int16_t(topic) : int16_t(-1);
}

// Both ends of the ID range belong to it. Testing a range is enough because the game IDs are taken
// to be consecutive.
bool IsTopic(int16_t topic) { return topic == ContentsTopic || (topic >= FirstGameID && topic <= LastGameID); }

// The class names here (nav, intro, facts, games, keys, menu, key) must match those written by the
// page helpers above. The pages carry no reference to this text, so whatever displays them has to
// apply it.
QString PageStyleSheet()
{
    return QStringLiteral(
        "h1 { color: #1d5a34; font-size: xx-large; font-weight: bold; margin-top: 2px; margin-bottom: 6px; }"
        "h2 { color: #1d5a34; font-size: large; font-weight: bold; margin-top: 14px; margin-bottom: 4px; }"
        "p { margin-top: 4px; margin-bottom: 4px; }"
        "p.nav { margin-top: 0px; margin-bottom: 2px; }"
        "p.intro { font-style: italic; color: #3d4b42; margin-bottom: 8px; }"
        "a { color: #1b5a96; text-decoration: none; }"
        "li { margin-bottom: 3px; }"
        "table.facts { margin-top: 6px; margin-bottom: 4px; border-collapse: collapse; }"
        "table.facts th { background-color: #e4efe6; text-align: left; padding-right: 12px; }"
        "table.keys { margin-top: 4px; border-collapse: collapse; }"
        "table.games { margin-top: 2px; margin-bottom: 12px; }"
        "table.keys th { background-color: #e4efe6; text-align: left; padding-right: 10px; }"
        "td.menu { font-weight: bold; color: #1d5a34; }"
        "td.key { white-space: nowrap; }");
}

// Returns the complete HTML for a topic. Any number outside the game range gives the contents
// page, so an unknown topic still yields a page and rulesPage is not called for an ID out of
// range.
QString PageHtml(int16_t topic)
{
    if (topic >= FirstGameID && topic <= LastGameID)
        return rulesPage(topic);
    return contentsPage();
}

} // namespace mHelp
