#pragma once

#include <QList>
#include <QString>

#include <array>
#include <span>

// One test's outcome, said for a laboratory report.
struct RngVerdict
{
    QString name;
    bool passed = false;
    QString figures;
};

// The statistical tests a laboratory runs on complete 75-ball draws, each at 99% confidence:
//
//  - frequency per position: for each of the 75 positions, a chi-square test (74 degrees of
//    freedom) that every ball comes out there equally often. Seventy-five tests at 1% each would
//    fail one in two good samples, so the family is held to 1% as a whole (Bonferroni: a position
//    fails below p = 0.01/75);
//  - serial correlation: each pick is the generator choosing a rank k below the r balls left (the
//    rank of the ball among them in ascending order), and for a fair generator these ranks are
//    independent and uniform. Standardised to mean 0 and variance 1 and read one after another
//    across the sample, successive ranks must show no lag-1 correlation (normal test). The balls
//    themselves would not do: drawing without replacement makes them correlated by design;
//  - runs up and down: in each draw, the number of runs of rising and falling balls, whose mean
//    (2n-1)/3 and variance (16n-29)/90 for n distinct values are known exactly (normal test over
//    the sum of all draws).
class RngBattery
{
public:
    static constexpr int kBalls = 75;
    // Fewer draws leave fewer than five expected per ball and position, below what the
    // chi-square approximation needs.
    static constexpr qint64 kMinimumDraws = 5 * kBalls;

    RngBattery();

    // One draw: the 75 balls in the order they came, each exactly once.
    void addDraw(std::span<const int, kBalls> balls);
    qint64 drawCount() const { return m_draws; }

    // Frequency, serial correlation, runs, in that order.
    QList<RngVerdict> verdicts() const;

private:
    RngVerdict frequencyVerdict() const;
    RngVerdict serialVerdict() const;
    RngVerdict runsVerdict() const;

    qint64 m_draws = 0;
    std::array<std::array<qint64, kBalls>, kBalls> m_countByPositionAndBall{};
    // The standardised rank of each pick, by balls left (2 to 75) and rank.
    std::array<std::array<double, kBalls>, kBalls + 1> m_standardRank{};
    double m_serialSum = 0;
    qint64 m_serialPairs = 0;
    double m_previousRank = 0;
    bool m_hasPrevious = false;
    qint64 m_runs = 0;
};
