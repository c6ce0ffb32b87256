/*
 * Checks rounding of halves to the even neighbour and narrowing to 16 and 32 bits, either by
 * throwing or by clamping. RoundHalfEven is tried on a table of chosen values and then against
 * std::nearbyint on thousands of generated ones. The conversions from double round first and check
 * the range afterwards, so the rounding rule decides which values near a limit still fit.
 */
#include "catalogue/numeric.h"
#include "test_registry.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <vector>

class TestNumeric : public QObject {
    Q_OBJECT
private slots:
    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("0.5 down to 0") << 0.5 << 0.0;
        QTest::newRow("1.5 up to 2") << 1.5 << 2.0;
        QTest::newRow("2.5 down to 2") << 2.5 << 2.0;
        QTest::newRow("-0.5 to 0") << -0.5 << 0.0;
        QTest::newRow("-1.5 to -2") << -1.5 << -2.0;
        QTest::newRow("-2.5 to -2") << -2.5 << -2.0;
        QTest::newRow("532.5 to 532") << 532.5 << 532.0;
        QTest::newRow("5192.5 to 5192") << 5192.5 << 5192.0;
        QTest::newRow("2.4999") << 2.4999 << 2.0;
        QTest::newRow("2.5001") << 2.5001 << 3.0;
        QTest::newRow("-2.6") << -2.6 << -3.0;
        // Doubles of this size are still an eighth apart, so the half is exact and the tie goes to
        // the even neighbour below.
        QTest::newRow("large half") << 999999999999998.5 << 999999999999998.0;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(num::RoundHalfEven(value), expected);
    }

    // The library's rounding in the default mode is round half to even: the
    // two agree everywhere. A zero result is negative only for a negative zero.
    void roundHalfEvenMatchesTheLibrary()
    {
        // From 0x1p52 on doubles have no fraction. 0x1p52 - 0.5 is the largest tie and rounds up
        // to the even 0x1p52, while 0x1p52 - 1.5 rounds down to 0x1p52 - 2.
        std::vector<double> values = {0.0, -0.0, 0.3, -0.3, 0.5, -0.5, 0x1p52, -0x1p52, 0x1p52 - 0.5,
                                      -(0x1p52 - 0.5), 0x1p52 - 1.5, 0x1p53 + 2, 1e300, -1e300,
                                      std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::infinity()};
        // The seed is fixed and the unsigned product wraps modulo 2^64, so each run tests the same
        // values. The division by a power of two up to 2048 is exact; when i % 12 is 1 the divisor
        // is 2, and odd numerators give ties.
        uint64_t bits = 0x9E3779B97F4A7C15u;
        for (int i = 0; i < 20000; ++i) {
            bits = bits * 6364136223846793005u + 1442695040888963407u;
            values.push_back(double(int64_t(bits >> 20) - (int64_t(1) << 43)) / double(1 << (i % 12)));
        }
        for (double v : values) {
            const double expected = std::nearbyint(v);
            const double got = num::RoundHalfEven(v);
            // For -0.3 nearbyint returns -0.0, but RoundHalfEven has to return +0.0. Since ==
            // treats both zeros as equal, the sign is compared on its own.
            const bool sign = got == 0 ? std::signbit(v) && v == 0 : std::signbit(expected);
            QVERIFY2(got == expected && std::signbit(got) == sign, qPrintable(QString::number(v, 'g', 17)));
        }
        QVERIFY(std::isnan(num::RoundHalfEven(std::nan(""))));
    }

    void narrowing_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits16");
        QTest::addColumn<bool>("fits32");
        QTest::newRow("32767") << 32767.0 << true << true;
        // A tie between 32767 and the even 32768, which no longer fits. At the other end -32768.5
        // goes to the even -32768 and does fit.
        QTest::newRow("32767.5 rounds to 32768") << 32767.5 << false << true;
        QTest::newRow("32767.4") << 32767.4 << true << true;
        QTest::newRow("-32768") << -32768.0 << true << true;
        QTest::newRow("-32768.5 rounds to -32768") << -32768.5 << true << true;
        QTest::newRow("-32769") << -32769.0 << false << true;
        QTest::newRow("2147483647") << 2147483647.0 << false << true;
        QTest::newRow("2147483648") << 2147483648.0 << false << false;
        QTest::newRow("NaN") << std::nan("") << false << false;
    }
    void narrowing()
    {
        QFETCH(double, value);
        QFETCH(bool, fits16);
        QFETCH(bool, fits32);
        bool ok16 = true, ok32 = true;
        try { num::ToInt16(value); } catch (const num::OverflowError&) { ok16 = false; }
        try { num::ToInt32(value); } catch (const num::OverflowError&) { ok32 = false; }
        QCOMPARE(ok16, fits16);
        QCOMPARE(ok32, fits32);
    }

    void integerNarrowingAndSaturation()
    {
        QCOMPARE(num::Narrow16(-32768), int16_t(-32768));
        QVERIFY_THROWS_EXCEPTION(num::OverflowError, num::Narrow16(40000));
        QVERIFY_THROWS_EXCEPTION(num::OverflowError, num::Narrow32(int64_t(1) << 31));
        QCOMPARE(num::Saturate16(-100000), int16_t(-32768));
        QCOMPARE(num::Saturate16(100000), int16_t(32767));
        // Clamping differs from a plain cast here: the low 32 bits of 2^40 are all 0, so
        // truncation would give 0.
        QCOMPARE(num::Saturate32(int64_t(1) << 40), int32_t(2147483647));
        QCOMPARE(num::Saturate32(-5), int32_t(-5));
    }
};

TAVRENNE_TEST(TestNumeric)
#include "tst_numeric.moc"
