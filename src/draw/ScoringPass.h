#pragma once

class DrawState;

// Scores every competing card against the balls that count, once after each ball entered, picked
// or taken back. The draw calls it at those moments already; the scoring rules themselves come
// with the scoring engine, and until then a pass leaves everything as it is.
class ScoringPass
{
public:
    explicit ScoringPass(const DrawState &draw) : m_draw(draw) {}

    void run() {}

private:
    [[maybe_unused]] const DrawState &m_draw;
};
