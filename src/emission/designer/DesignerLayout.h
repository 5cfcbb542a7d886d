#pragma once

#include "emission/designer/DesignerDescription.h"

#include <QColor>
#include <QHash>

// The font the single-numbers designer gives the 25 numbers of its sheets.
struct NumberFont
{
    QString family = QStringLiteral("Arial");
    int size = 16;
    bool bold = true;
    QColor colour = Qt::red;

    bool operator==(const NumberFont &) const = default;
};

// Everything one designer holds: where each handle stands and whether it shows, its options, and
// what the options set on its sheets. It is the whole state of a designer window, kept apart from
// the window so that the rules can be run and checked without one. Positions are never bounded: a
// handle may stand partly or wholly off the page picture, and its position is used as it is.
class DesignerLayout
{
public:
    explicit DesignerLayout(const DesignerDescription &description);

    const DesignerDescription &description() const { return *m_description; }

    // --- handles, by their index in the description or by name (an unknown name reads as hidden at 0, 0) ---
    QPoint position(int handle) const { return m_positions[handle]; }
    QPoint position(const QString &handle) const;
    void setPosition(int handle, QPoint at) { m_positions[handle] = at; }
    void setPosition(const QString &handle, QPoint at);
    bool isVisible(int handle) const { return m_visible[handle]; }
    bool isVisible(const QString &handle) const;
    void setVisible(const QString &handle, bool visible);

    // The reset button: the handles it covers back where the designer starts them.
    void resetHandles();
    // The print run hands its emission over: frame handles 1 .. frames show and the others hide,
    // on the designers whose frames the run counts; the 2-or-3-cards picture takes one card's width.
    void startEmission(int frames, bool twoCardsPerSheet);

    // --- options ---
    bool isTicked(const QString &check) const { return m_ticked.value(check); }
    // The box as the operator leaves it, without its effect (a layout being read).
    void setTicked(const QString &check, bool ticked);
    // The box ticked or unticked by the operator: the box and its effect on the handles or sheets.
    void tick(const QString &check, bool ticked);

    QString countText(const QString &count) const { return m_countTexts.value(count); }
    void setCountText(const QString &count, const QString &text);
    // The operator leaves the count box: its count is applied to its handles.
    void leaveCount(const QString &count);
    // Of the count's handles the last n show when n is from 0 to their number; otherwise nothing.
    void applyCount(const QString &count, qint64 n);
    // The count a text stands for: the whole number it holds, else 1.
    static qint64 countOf(const QString &text);

    bool twoOnA4() const { return m_twoOnA4; }
    void setTwoOnA4(bool twoOnA4) { m_twoOnA4 = twoOnA4; }

    NumberFont numberFont() const { return m_numberFont; }
    void setNumberFont(const NumberFont &font) { m_numberFont = font; }
    QColor cellBackground() const { return m_cellBackground; }
    void setCellBackground(const QColor &colour) { m_cellBackground = colour; }

    // --- what the options set beyond the handles ---
    QSize panelSize() const { return m_panel; }
    // The card band of the single-numbers sheets and its background picture, report pixels.
    int cardBandHeight() const { return m_cardBand; }
    int pictureHeight() const { return m_cardBand - 2; }
    // The effects of every check box as the layout read at the window's creation leaves them.
    void applyReadChecks();

    bool operator==(const DesignerLayout &other) const;

private:
    void applyCheck(const DesignerCheck &check);
    void setCardBand(int height, int panelHeight);

    const DesignerDescription *m_description;
    QList<QPoint> m_positions;
    QList<bool> m_visible;
    QHash<QString, bool> m_ticked;
    QHash<QString, QString> m_countTexts;
    bool m_twoOnA4 = true;
    NumberFont m_numberFont;
    QColor m_cellBackground = Qt::white;
    QSize m_panel;
    int m_cardBand = 0;
};
