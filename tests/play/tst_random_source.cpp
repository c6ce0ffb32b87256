#include "catalogue/numeric.h"
#include "play/random_source.h"
#include "test_registry.h"

#include <QList>
#include <QSet>
#include <QTest>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
// A draw as the whole number of 2^-53 steps it holds; exact for every draw.
uint64_t steps(double r) { return uint64_t(r * 0x1.0p53); }

// The draws after a reset, each after a re-seed from the given numbers.
QList<uint64_t> reseededDraws(double reset, const QList<double>& seeds)
{
    QList<uint64_t> out;
    out << steps(mRandom::Reset(reset));
    for (double seed : seeds) {
        mRandom::Reseed(seed);
        out << steps(mRandom::Draw());
    }
    return out;
}
} // namespace

class TestRandomSource : public QObject {
    Q_OBJECT
private slots:
    // Any change here changes the deal of every game number.
    void goldenValues()
    {
        QCOMPARE(steps(mRandom::Reset(-10)), uint64_t(7965292027410795));
        QCOMPARE(steps(mRandom::Draw()), uint64_t(6154437345048023));
        QCOMPARE(steps(mRandom::Draw()), uint64_t(3040288211361078));
        QCOMPARE(steps(mRandom::Draw()), uint64_t(2700352504202990));

        QCOMPARE(steps(mRandom::Reset(-1)), uint64_t(1130841284669498));
        QCOMPARE(steps(mRandom::Draw()), uint64_t(7572941530689949));

        const QList<uint64_t> expected{7965292027410795, 2111960851708259, 4433291571534051,
                                       2444357557028575, 3134914025339933, 6109482793309898};
        QCOMPARE(reseededDraws(-10, {12345, 12345, 1, 999999999999999.0, 0.5}), expected);
    }

    void drawsAreWholeStepsOf2toMinus53()
    {
        mRandom::Reset(-3);
        for (int i = 0; i < 1000; ++i) {
            const double r = mRandom::Draw();
            QCOMPARE(double(steps(r)) * 0x1.0p-53, r);
        }
    }

    // Reset forgets earlier draws, re-seeds and resets: the same re-seeds after
    // it give the same draws.
    void resetForgetsEarlierDrawsAndSeeds_data()
    {
        QTest::addColumn<int>("before");
        QTest::newRow("nothing") << 0;
        QTest::newRow("draws") << 1;
        QTest::newRow("re-seeds") << 2;
        QTest::newRow("clock") << 3;
        QTest::newRow("other reset") << 4;
    }
    void resetForgetsEarlierDrawsAndSeeds()
    {
        QFETCH(int, before);
        const QList<double> seeds{7, 7, 7, 123456789012345.0, 0};
        const QList<uint64_t> reference = reseededDraws(-10, seeds);

        switch (before) {
        case 1:
            for (int i = 0; i < 977; ++i)
                mRandom::Draw();
            break;
        case 2:
            for (int i = 0; i < 50; ++i)
                mRandom::Reseed(i * 3.5);
            break;
        case 3:
            mRandom::ReseedFromClock();
            mRandom::Draw();
            break;
        case 4:
            mRandom::Reset(-99);
            mRandom::Reseed(1);
            break;
        default:
            break;
        }
        QCOMPARE(reseededDraws(-10, seeds), reference);
    }

    void resetDependsOnItsNumber()
    {
        const uint64_t a = steps(mRandom::Reset(-10));
        const uint64_t b = steps(mRandom::Reset(-11));
        const uint64_t c = steps(mRandom::Reset(-10.5));
        QVERIFY(a != b);
        QVERIFY(a != c);
        QVERIFY(b != c);
    }

    // Reseed mixes its number into the generator's state rather than setting
    // the state: 104 draws, each after Reseed(12), are all different.
    void reseedFromSameNumberGivesDifferentDraws()
    {
        mRandom::Reset(-10);
        QSet<uint64_t> seen;
        for (int i = 0; i < 104; ++i) {
            mRandom::Reseed(12);
            seen.insert(steps(mRandom::Draw()));
        }
        QCOMPARE(seen.size(), 104);
    }

    // The shuffle's batch gives the draws of a re-seed and a draw each, and
    // leaves the shared source where they leave it.
    void batchOfReseededDrawsMatchesOneByOne()
    {
        for (double number : {0.0, 12.0, 999999999999999.0}) {
            mRandom::Reset(-10);
            QList<uint64_t> expected;
            for (int i = 0; i < 104; ++i) {
                mRandom::Reseed(number);
                expected.append(steps(mRandom::Draw()));
            }
            const uint64_t nextExpected = steps(mRandom::Draw());

            mRandom::Reset(-10);
            std::vector<double> draws(104);
            mRandom::ReseededDraws(number, draws);
            QList<uint64_t> got;
            for (double d : draws)
                got.append(steps(d));
            QCOMPARE(got, expected);
            QCOMPARE(steps(mRandom::Draw()), nextExpected);
        }
        // No draws: the source stays as it was.
        mRandom::Reset(-10);
        const mRandom::Sequence before = mRandom::Current();
        mRandom::ReseededDraws(12, {});
        mRandom::Sequence copy = before;
        QCOMPARE(steps(mRandom::Draw()), steps(copy.Draw()));
    }

    void reseedDependsOnTheNumber()
    {
        const QList<double> numbers{0, 1, 2, 12, 13, 0.5, 1e15, 999999999999998.0, 999999999999999.0};
        QSet<uint64_t> seen;
        for (double number : numbers)
            seen.insert(reseededDraws(-10, {number}).last());
        QCOMPARE(seen.size(), numbers.size());
        // Without a re-seed the draw is another again.
        mRandom::Reset(-10);
        QVERIFY(!seen.contains(steps(mRandom::Draw())));
    }

    void bothZerosAreOneNumber()
    {
        QCOMPARE(reseededDraws(-10, {-0.0, -0.0}), reseededDraws(-10, {0.0, 0.0}));
        QCOMPARE(steps(mRandom::Reset(-0.0)), steps(mRandom::Reset(0.0)));
    }

    void oddNumbersDoNotBreakTheSequence()
    {
        mRandom::Reset(-10);
        for (double odd : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -5.0}) {
            mRandom::Reseed(odd);
            const double r = mRandom::Draw();
            QVERIFY(r >= 0 && r < 1);
        }
    }

    void clockReseedChangesFromOneMomentToTheNext()
    {
        QSet<uint64_t> seen;
        for (int i = 0; i < 5; ++i) {
            // Wait for the clock to move on, then start from the same state.
            const auto t0 = std::chrono::high_resolution_clock::now();
            while (std::chrono::high_resolution_clock::now() == t0) {
            }
            mRandom::Reset(-10);
            mRandom::ReseedFromClock();
            seen.insert(steps(mRandom::Draw()));
        }
        QCOMPARE(seen.size(), 5);
    }

    void drawsStayBelowOne()
    {
        QCOMPARE(mRandom::ToUnit(0), 0.0);
        const double top = mRandom::ToUnit(UINT64_MAX);
        QCOMPARE(top, 1.0 - 0x1.0p-53);
        QVERIFY(top < 1.0);
        // The uses of the largest draw stay inside their ranges.
        QCOMPARE(std::floor(top * 10000) + 1, 10000.0);
        for (int i = 0; i <= 103; ++i)
            QVERIFY(num::RoundHalfEven(top * i) <= i);
        QVERIFY(top * 999999999999999.0 < 999999999999999.5);

        mRandom::Reset(-7);
        double lowest = 1, highest = 0;
        for (int i = 0; i < 2000000; ++i) {
            const double r = mRandom::Draw();
            QVERIFY(r >= 0 && r < 1);
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
        }
        QVERIFY(lowest < 1e-5);
        QVERIFY(highest > 1 - 1e-5);
    }

    // A coarse check that the draws spread evenly over ten bands.
    void drawsSpreadEvenly()
    {
        mRandom::Reset(-10);
        int bands[10] = {};
        const int n = 100000;
        for (int i = 0; i < n; ++i) {
            mRandom::Reseed(42);
            ++bands[int(mRandom::Draw() * 10)];
        }
        for (int count : bands)
            QVERIFY2(std::abs(count - n / 10) < 500, qPrintable(QString::number(count)));
    }
};

TAVRENNE_TEST(TestRandomSource)
#include "tst_random_source.moc"
