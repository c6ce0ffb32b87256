/*
 * Checks the card and marker controls by what reaches the fixture's drawing surface: the picture
 * number, whether it is inverted and how often it was drawn. A test changes a control from
 * Controls(), or a local one with the same id, and compares both the control and the surface entry
 * for that id. Later tests cover saved properties, loading and unloading in control arrays, and
 * the mFunc reads by PicID. Each test creates its own PlayFixture before it touches a control.
 */
#include "play/card_controls.h"
#include "play_fixture.h"
#include "test_registry.h"

#include <QTest>
#include <limits>

namespace {
ControlId card(int16_t PicID) { return {ControlArray::Cards, PicID}; }

// Returns the control itself, not a copy, and loads it first if it is missing. Card 0 exists from
// the start, and a second Load of it would throw.
sgCard& loadCard(int16_t PicID)
{
    if (!Controls().PicCards.Exists(PicID))
        Controls().PicCards.Load(PicID);
    return Controls().PicCards[PicID];
}
} // namespace

class TestCardControls : public QObject {
    Q_OBJECT
private slots:
    void newCardShowsTheBack()
    {
        PlayFixture f;
        sgCard& c = loadCard(1);
        QCOMPARE(c.FaceMode(), 1);
        QCOMPARE(c.DeckIndex(), int16_t(1));
        QCOMPARE(c.Selected(), int16_t(0));
        QCOMPARE(c.Cell(), int16_t(0));
        QCOMPARE(c.Pile(), int16_t(0));
        QCOMPARE(c.Pos(), int16_t(0));
        // A back is picture 100 + DeckIndex, so the initial index 1 gives 101.
        QCOMPARE(f.surface.At(card(1)).picture, 101);
        QCOMPARE(f.surface.At(card(0)).picture, 101);
    }

    void setValueDrawsTheFaceAtOnce()
    {
        PlayFixture f;
        sgCard& c = loadCard(1);
        c.SetFaceMode(0);
        // Counted after the card is turned, so the one extra draw below belongs to SetValue, which
        // changes suit, rank and suit pile in a single redraw.
        const int before = f.surface.At(card(1)).drawCount;
        c.SetValue(CardSuit::Diamonds, 11, 3);
        QCOMPARE(c.FaceMode(), 0);
        // Faces are numbered suit by suit, 13 to a suit, starting at 1: the Queen of Diamonds is 2
        // * 13 + 11 + 1 = 38.
        QCOMPARE(f.surface.At(card(1)).picture, 38);
        QCOMPARE(f.surface.At(card(1)).drawCount, before + 1);
        QCOMPARE(c.Suit(), CardSuit::Diamonds);
        QCOMPARE(c.Num(), int16_t(11));
        QCOMPARE(c.Suitpile(), int16_t(3));
    }

    // A value given to a face-down card is stored but not shown. Turning the card brings it out,
    // here as 3 * 13 + 12 + 1 = 52.
    void setValueKeepsTheBack()
    {
        PlayFixture f;
        sgCard& c = loadCard(1);
        c.SetValue(CardSuit::Clubs, 12, 0);
        QCOMPARE(c.FaceMode(), 1);
        QCOMPARE(f.surface.At(card(1)).picture, 101);
        c.SetFaceMode(0);
        QCOMPARE(f.surface.At(card(1)).picture, 52);
    }

    void faceBitmap_data()
    {
        QTest::addColumn<int>("suit");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("bitmap");
        QTest::newRow("Ace of Hearts") << int(CardSuit::Hearts) << 0 << 1;
        QTest::newRow("King of Hearts") << int(CardSuit::Hearts) << 12 << 13;
        QTest::newRow("Ace of Spades") << int(CardSuit::Spades) << 0 << 14;
        QTest::newRow("Queen of Diamonds") << int(CardSuit::Diamonds) << 11 << 38;
        QTest::newRow("Ace of Clubs") << int(CardSuit::Clubs) << 0 << 40;
        QTest::newRow("King of Clubs") << int(CardSuit::Clubs) << 12 << 52;
    }
    void faceBitmap()
    {
        QFETCH(int, suit);
        QFETCH(int, num);
        QFETCH(int, bitmap);
        PlayFixture f;
        sgCard& c = loadCard(2);
        c.SetFaceMode(0);
        c.SetValue(int16_t(suit), int16_t(num), 0);
        QCOMPARE(f.surface.At(card(2)).picture, bitmap);
        QVERIFY(!f.surface.At(card(2)).inverted);
    }

    void redrawOnlyOnChange()
    {
        PlayFixture f;
        sgCard& c = loadCard(1);
        c.SetValue(CardSuit::Spades, 4, 0);
        // A reference to the surface's own counter, so it follows later draws, while n is a copy
        // that is raised by hand where a draw is expected.
        const int& draws = f.surface.At(card(1)).drawCount;
        int n = draws;

        c.SetFaceMode(1);  // already showing the back
        QCOMPARE(draws, n);
        c.SetFaceMode(0);
        QCOMPARE(draws, ++n);
        QCOMPARE(f.surface.At(card(1)).picture, 18);
        c.SetFaceMode(0);
        QCOMPARE(draws, n);

        c.SetDeckIndex(c.DeckIndex());  // unchanged, and still redraws
        QCOMPARE(draws, ++n);
        QVERIFY(c.PropertyChanged(QStringLiteral("DeckIndex")));

        c.SetSelected(0);
        QCOMPARE(draws, n);
    }

    void color_data()
    {
        QTest::addColumn<int>("suit");
        QTest::addColumn<int>("color");
        QTest::newRow("Hearts") << int(CardSuit::Hearts) << int(CardColor::Red);
        QTest::newRow("Spades") << int(CardSuit::Spades) << int(CardColor::Black);
        QTest::newRow("Diamonds") << int(CardSuit::Diamonds) << int(CardColor::Red);
        QTest::newRow("Clubs") << int(CardSuit::Clubs) << int(CardColor::Black);
    }
    void color()
    {
        QFETCH(int, suit);
        QFETCH(int, color);
        PlayFixture f;
        loadCard(3).SetValue(int16_t(suit), 5, 0);
        QCOMPARE(Controls().PicCards[3].Color(), color);
        QCOMPARE(mFunc::GetCardColor(3), color);
    }

    void selected_data()
    {
        QTest::addColumn<int>("faceMode");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("picture");
        QTest::addColumn<bool>("inverted");
        // Selection inverts a face but not a back, though the flag is stored in both cases. A
        // non-zero value is kept as -1, so 1 reads back as -1.
        QTest::newRow("back, selected") << 1 << -1 << 101 << false;
        QTest::newRow("face, selected") << 0 << -1 << 38 << true;
        QTest::newRow("face, selected as 1") << 0 << 1 << 38 << true;
        QTest::newRow("face, not selected") << 0 << 0 << 38 << false;
    }
    void selected()
    {
        QFETCH(int, faceMode);
        QFETCH(int, selected);
        QFETCH(int, picture);
        QFETCH(bool, inverted);
        PlayFixture f;
        sgCard& c = loadCard(1);
        c.SetValue(CardSuit::Diamonds, 11, 0);
        c.SetFaceMode(faceMode);
        c.SetSelected(int16_t(selected));
        QCOMPARE(c.Selected(), int16_t(selected != 0 ? -1 : 0));
        QCOMPARE(f.surface.At(card(1)).picture, picture);
        QCOMPARE(f.surface.At(card(1)).inverted, inverted);
    }

    // Selecting a face-down card does not invert it. The stored flag takes effect once the face is
    // drawn.
    void selectedFaceTurnedUpStaysInverted()
    {
        PlayFixture f;
        sgCard& c = loadCard(1);
        c.SetValue(CardSuit::Hearts, 0, 0);
        c.SetSelected(-1);
        QVERIFY(!f.surface.At(card(1)).inverted);
        c.SetFaceMode(0);
        QCOMPARE(f.surface.At(card(1)).picture, 1);
        QVERIFY(f.surface.At(card(1)).inverted);
        c.SetSelected(0);
        QVERIFY(!f.surface.At(card(1)).inverted);
    }

    // A marker is picture 201 + Mode: blank is 14 and gives 215, stop is 17 and gives 218. An
    // element loaded later starts blank, like element 0 of the four arrays.
    void markersAtCreation()
    {
        PlayFixture f;
        QCOMPARE(Controls().PicStop.Mode(), MarkerMode::MarkerStop);
        QCOMPARE(f.surface.At({ControlArray::Stop, 0}).picture, 218);
        const ControlArray arrays[] = {ControlArray::Home, ControlArray::Right, ControlArray::Res,
                                       ControlArray::Waste};
        for (ControlArray a : arrays)
            QCOMPARE(f.surface.At({a, 0}).picture, 215);
        Controls().PicHome.Load(4);
        QCOMPARE(Controls().PicHome[4].Mode(), MarkerMode::MarkerBlank);
        QCOMPARE(f.surface.At({ControlArray::Home, 4}).picture, 215);
    }

    void markerModes()
    {
        PlayFixture f;
        Controls().PicRight.Load(1);
        sgPic& m = Controls().PicRight[1];
        for (int32_t mode = 0; mode <= 17; ++mode) {
            m.SetMode(mode);
            QCOMPARE(m.Mode(), mode);
            QCOMPARE(f.surface.At(m.Id()).picture, 201 + mode);
        }
        QVERIFY(m.PropertyChanged(QStringLiteral("Mode")));
    }

    void markerModeWithoutBitmap_data()
    {
        QTest::addColumn<int>("mode");
        // -1 and 18 lie just outside the modes with a picture. For the largest value 201 + mode
        // does not even fit in an int32_t, so the mode has to be tested before the sum is formed.
        QTest::newRow("-1") << -1;
        QTest::newRow("18") << 18;
        QTest::newRow("99") << 99;
        QTest::newRow("largest") << std::numeric_limits<int32_t>::max();
        QTest::newRow("smallest") << std::numeric_limits<int32_t>::min();
    }
    void markerModeWithoutBitmap()
    {
        QFETCH(int, mode);
        PlayFixture f;
        sgPic& m = Controls().PicHome[0];
        // Starts from a known mode, so that a failed call which had already stored the new mode or
        // redrawn the marker would show.
        m.SetMode(5);
        const int draws = f.surface.At(m.Id()).drawCount;
        QVERIFY_THROWS_EXCEPTION(MissingBitmap, m.SetMode(mode));
        // The control keeps its mode and its picture.
        QCOMPARE(m.Mode(), 5);
        QCOMPARE(f.surface.At(m.Id()).picture, 206);
        QCOMPARE(f.surface.At(m.Id()).drawCount, draws);
    }

    void cardSavedState_data()
    {
        QTest::addColumn<QVariantMap>("bag");
        QTest::addColumn<int>("deckIndex");
        QTest::newRow("nothing saved") << QVariantMap{} << 1;
        QTest::newRow("back 5") << QVariantMap{{"DeckIndex", 5}} << 5;
        QTest::newRow("back 16, a value") << QVariantMap{{"DeckIndex", 16}, {"Value", 7}} << 16;
    }
    void cardSavedState()
    {
        QFETCH(QVariantMap, bag);
        QFETCH(int, deckIndex);
        PlayFixture f;
        // A local control with id 0 draws on the surface entry that belongs to card 0.
        sgCard c(0);
        c.ReadProperties(bag);
        QCOMPARE(c.DeckIndex(), int16_t(deckIndex));
        QCOMPARE(f.surface.At(card(0)).picture, 100 + deckIndex);

        // The bag starts with an old entry. When the index is the default 1, WriteProperties has
        // to remove the 9, or the copy below would read 9 instead of 1.
        PropertyBag written{{"DeckIndex", 9}};
        c.WriteProperties(written);
        // "Value" is written empty; "DeckIndex" only when it is not the default 1.
        QVERIFY(written.contains("Value"));
        QVERIFY(!written.value("Value").isValid());
        QCOMPARE(written.contains("DeckIndex"), deckIndex != 1);

        sgCard copy(0);
        copy.ReadProperties(written);
        QCOMPARE(copy.DeckIndex(), int16_t(deckIndex));
    }

    void markerSavedState_data()
    {
        QTest::addColumn<QVariantMap>("bag");
        QTest::addColumn<int>("mode");
        // The blank marker, 14, is the default. Mode 0 is a real value and must be saved, not
        // mistaken for an absent one.
        QTest::newRow("nothing saved") << QVariantMap{} << 14;
        QTest::newRow("stop") << QVariantMap{{"Mode", 17}} << 17;
        QTest::newRow("ace") << QVariantMap{{"Mode", 0}} << 0;
    }
    void markerSavedState()
    {
        QFETCH(QVariantMap, bag);
        QFETCH(int, mode);
        PlayFixture f;
        sgPic m(ControlArray::Res, 0);
        m.ReadProperties(bag);
        QCOMPARE(m.Mode(), mode);
        QCOMPARE(f.surface.At(m.Id()).picture, 201 + mode);

        // As with the card, the old 3 must go when the mode is the default, so that the copy reads
        // 14 and not 3.
        PropertyBag written{{"Mode", 3}};
        m.WriteProperties(written);
        QCOMPARE(written.contains("Mode"), mode != 14);
        sgPic copy(ControlArray::Res, 0);
        copy.ReadProperties(written);
        QCOMPARE(copy.Mode(), mode);
    }

    void controlArrays()
    {
        PlayFixture f;
        auto& cards = Controls().PicCards;
        // Element 0 comes with the fixture and stays: it can be neither unloaded nor loaded again.
        QCOMPARE(cards.Count(), int16_t(1));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, cards.Unload(0));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, cards.Load(0));
        QVERIFY(cards.Exists(0));

        // Indexes may have gaps: 0, 1 and 5 make a Count of 3, so Count does not tell which
        // indexes exist, and reading 3 throws.
        cards.Load(1);
        cards.Load(5);
        QCOMPARE(cards.Count(), int16_t(3));
        QCOMPARE(f.surface.CountElements(ControlArray::Cards), int16_t(3));
        QVERIFY(!cards.Exists(3));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, cards[3]);
        // std::out_of_range derives from std::logic_error, so this check would accept either. The
        // checks for out_of_range are the stricter ones.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, cards.Load(5));
        QVERIFY(!f.surface.IsVisible(card(5)));
        QCOMPARE(f.surface.At(card(5)).picture, 101);

        cards.Unload(5);
        QCOMPARE(cards.Count(), int16_t(2));
        QVERIFY(!cards.Exists(5));
        QVERIFY(!f.surface.Exists(card(5)));
        // Once unloaded, the index behaves like one that was not loaded before, both for the array
        // and for the reads by PicID.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, cards.Unload(5));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, mFunc::GetCardNum(5));

        // An unloaded control can be loaded again, fresh.
        cards.Load(5);
        QCOMPARE(cards[5].FaceMode(), 1);
        QCOMPARE(cards.Count(), int16_t(3));
    }

    // Index 2 can be loaded without index 1, and Count is then 2, for elements 0 and 2.
    void loadedMarkersAreHidden()
    {
        PlayFixture f;
        Controls().PicRes.Load(2);
        Controls().PicWaste.Load(1);
        QVERIFY(!f.surface.IsVisible({ControlArray::Res, 2}));
        QVERIFY(!f.surface.IsVisible({ControlArray::Waste, 1}));
        QCOMPARE(Controls().PicRes.Count(), int16_t(2));
        QCOMPARE(Controls().PicWaste.Count(), int16_t(2));
    }

    // Cell, pile, position, rank and suit pile get five different numbers, so a read that returned
    // the wrong one of them would fail.
    void cardReads()
    {
        PlayFixture f;
        sgCard& c = loadCard(7);
        c.SetValue(CardSuit::Spades, 9, 6);
        c.SetLoc(3, 5, 12);
        QCOMPARE(mFunc::GetCardCell(7), int16_t(3));
        QCOMPARE(mFunc::GetCardPile(7), int16_t(5));
        QCOMPARE(mFunc::GetCardPos(7), int16_t(12));
        QCOMPARE(mFunc::GetCardNum(7), int16_t(9));
        QCOMPARE(mFunc::GetCardSuit(7), CardSuit::Spades);
        QCOMPARE(mFunc::GetCardSuitpile(7), int16_t(6));
        QCOMPARE(mFunc::GetCardColor(7), CardColor::Black);
    }

    // Positions are rounded to a whole number, halves to the even one, and held within int16_t:
    // 1001.5 gives 1002, and 40000 gives 32767 instead of wrapping to a negative number.
    void cardPosition_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("read");
        QTest::newRow("1000.5 to even 1000") << 1000.5 << 1000;
        QTest::newRow("1001.5 to even 1002") << 1001.5 << 1002;
        QTest::newRow("1000.49") << 1000.49 << 1000;
        QTest::newRow("-0.5 to 0") << -0.5 << 0;
        QTest::newRow("-1.5 to -2") << -1.5 << -2;
        QTest::newRow("32767.4") << 32767.4 << 32767;
        // A card dragged far off the table reads as the edge of the range.
        QTest::newRow("far right") << 40000.0 << 32767;
        QTest::newRow("far left") << -50000.0 << -32768;
    }
    void cardPosition()
    {
        QFETCH(double, twips);
        QFETCH(int, read);
        PlayFixture f;
        loadCard(4);
        // The surface entry is moved directly, without going through the card, so the reads have
        // to reflect the surface's position. Both axes get the same number and share one expected
        // value.
        f.surface.Move(card(4), twips, twips);
        QCOMPARE(mFunc::GetCardLeft(4), int16_t(read));
        QCOMPARE(mFunc::GetCardTop(4), int16_t(read));
    }
};

TAVRENNE_TEST(TestCardControls)
#include "tst_card_controls.moc"
