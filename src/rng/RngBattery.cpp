/*
 * Accumulates per-draw statistics in addDraw and turns them into three pass/fail verdicts on
 * demand. The constructor precomputes standardised ranks. addDraw then updates three totals:
 * counts per position and ball, a sum of products of successive standardised ranks carried across
 * draws, and the number of runs. The verdict methods read only these totals, so they can be called
 * at any time and again after more draws.
 */
#include "rng/RngBattery.h"

#include <QLocale>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>

#include <bit>
#include <cmath>

namespace {

// Used as the two-sided level of the serial and runs tests, and, divided by kBalls, as the
// per-position frequency threshold.
constexpr double kSignificance = 0.01;

using BallSet = unsigned __int128;

// The two-sided bound |z| must stay within at the chosen significance.
double normalBound()
{
    // The 0.995 quantile of the standard normal, about 2.576.
    return boost::math::quantile(boost::math::normal(), 1 - kSignificance / 2);
}

QString decimal(double value, int places)
{
    // Comma as the decimal separator, as the report text expects: 0.5 with 2 places gives "0,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', places);
}

} // namespace

RngBattery::RngBattery()
{
    // Starts at 2: with one ball left the rank is always 0, its variance is zero and it could not
    // be standardised.
    for (int left = 2; left <= kBalls; ++left) {
        const double mean = (left - 1) / 2.0;
        // A rank uniform on 0..left-1 has mean (left-1)/2 and variance (left²-1)/12. For left = 3:
        // mean 1, deviation 0.816, so ranks 0, 1, 2 become -1.225, 0, 1.225.
        const double deviation = std::sqrt((double(left) * left - 1) / 12.0);
        for (int rank = 0; rank < left; ++rank)
            m_standardRank[size_t(left)][size_t(rank)] = (rank - mean) / deviation;
    }
}

void RngBattery::addDraw(std::span<const int, kBalls> balls)
{
    ++m_draws;
    // Every bit set: all 75 balls are still to come.
    BallSet left = (BallSet(1) << kBalls) - 1;
    // A draw always has at least one run; previousRise 0 means no direction has been seen yet.
    int runs = 1, previousRise = 0;
    for (int position = 0; position < kBalls; ++position) {
        const int ball = balls[size_t(position)];
        ++m_countByPositionAndBall[size_t(position)][size_t(ball - 1)];

        // The rank counts the balls still left that are smaller than this one. Example: a first
        // pick of ball 10 has bits 0..8 below it, so its rank is 9.
        const BallSet below = left & ((BallSet(1) << (ball - 1)) - 1);
        const int rank = std::popcount(quint64(below)) + std::popcount(quint64(below >> 64));
        // Counted before this ball is removed: 75 at the first position, 1 at the last.
        const int leftCount = kBalls - position;
        left &= ~(BallSet(1) << (ball - 1));
        if (leftCount >= 2) { // the last ball is no choice at all
            const double standard = m_standardRank[size_t(leftCount)][size_t(rank)];
            // m_hasPrevious is never reset, so the last pick of one draw pairs with the first pick
            // of the next. Each draw adds 74 standardised picks, which gives 74 × draws − 1 pairs.
            if (m_hasPrevious) {
                m_serialSum += m_previousRank * standard;
                ++m_serialPairs;
            }
            m_previousRank = standard;
            m_hasPrevious = true;
        }

        if (position > 0) {
            // Balls in a draw are distinct, so there are no ties and rise is always ±1.
            const int rise = ball > balls[size_t(position - 1)] ? 1 : -1;
            // Each change of direction starts a new run. For 1 3 2 4 the rises are +, −, +, so
            // there are 3 runs.
            if (previousRise != 0 && rise != previousRise)
                ++runs;
            previousRise = rise;
        }
    }
    m_runs += runs;
}

RngVerdict RngBattery::frequencyVerdict() const
{
    // 75 balls per position give 74 degrees of freedom.
    const boost::math::chi_squared distribution(kBalls - 1);
    const double expected = double(m_draws) / kBalls;
    double worstP = 1, worstChi = 0;
    int worstPosition = 0, failingAlone = 0;
    for (int position = 0; position < kBalls; ++position) {
        double chi = 0;
        for (qint64 count : m_countByPositionAndBall[size_t(position)])
            chi += (count - expected) * (count - expected) / expected;
        // The upper tail: the chance of a statistic this large from a fair generator.
        const double p = boost::math::cdf(boost::math::complement(distribution, chi));
        failingAlone += p < kSignificance ? 1 : 0;
        // worstPosition is 0 only on the first position, so the first p is always taken even when
        // it equals the initial 1.
        if (p < worstP || worstPosition == 0) {
            worstP = p;
            worstChi = chi;
            worstPosition = position + 1;
        }
    }
    // Bonferroni bound: 0.01 / 75 ≈ 0.000133.
    const double bound = kSignificance / kBalls;
    return {QStringLiteral(
                "Frequência das pedras por posição (qui-quadrado, 74 graus de liberdade, 75 posições)"),
            worstP >= bound,
            QStringLiteral("pior posição: %1 (qui-quadrado %2; p = %3); reprovada se p < %4 (1% dividido "
                           "pelas 75 posições); posições com p < 0,01: %5 (por acaso, esperam-se %6)")
                .arg(worstPosition)
                .arg(decimal(worstChi, 2), decimal(worstP, 6), decimal(bound, 6))
                .arg(failingAlone)
                .arg(decimal(kBalls * kSignificance, 2))};
}

RngVerdict RngBattery::serialVerdict() const
{
    // Keeps the divisor nonzero when no pair has been collected yet.
    const double pairs = double(std::max<qint64>(m_serialPairs, 1));
    // Each product of two independent standardised ranks has mean 0 and variance 1, so the sum
    // over n pairs divided by √n is compared with the standard normal.
    const double z = m_serialSum / std::sqrt(pairs);
    const double bound = normalBound();
    return {QStringLiteral("Correlação serial entre escolhas sucessivas do gerador (defasagem 1)"),
            std::abs(z) <= bound,
            QStringLiteral("coeficiente %1 sobre %2 pares; z = %3; aprovado se |z| ≤ %4")
                .arg(decimal(m_serialSum / pairs, 6))
                .arg(m_serialPairs)
                .arg(decimal(z, 3), decimal(bound, 3))};
}

RngVerdict RngBattery::runsVerdict() const
{
    // For n = 75: mean 149/3 ≈ 49.667 runs, variance 1171/90 ≈ 13.011.
    const double mean = (2.0 * kBalls - 1) / 3, variance = (16.0 * kBalls - 29) / 90;
    const double draws = double(std::max<qint64>(m_draws, 1));
    // Draws are independent, so the summed runs have mean draws × mean and variance draws ×
    // variance.
    const double z = (double(m_runs) - draws * mean) / std::sqrt(draws * variance);
    const double bound = normalBound();
    return {QStringLiteral("Sequências crescentes e decrescentes em cada sorteio (teste de corridas)"),
            std::abs(z) <= bound,
            QStringLiteral("média de %1 corridas por sorteio (esperado %2); z = %3; aprovado se |z| ≤ %4")
                .arg(decimal(m_runs / draws, 4), decimal(mean, 4), decimal(z, 3), decimal(bound, 3))};
}

QList<RngVerdict> RngBattery::verdicts() const
{
    return {frequencyVerdict(), serialVerdict(), runsVerdict()};
}
