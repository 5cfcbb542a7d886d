#pragma once

#include "PdfWords.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>

#include <optional>

// Where a word of a sheet's PDF stands, in the millimetres the sheets are measured in, for the
// geometry tests of the fixed and the designed sheets.

inline constexpr qreal kToleranceMm = 0.2;
inline constexpr qreal kMmPerPixel = 25.4 / 96.0;

enum class Place
{
    Left,   // a left-aligned text: its left edge and top
    Centre, // a centred cell or title: the middle of the text and its top
    Join    // the card number and check digit read as one word: where the number ends, and the top
};

// Where the card number ends inside "000001-1": the number's share of the word's advance, the same
// at every size of the font.
inline qreal numberEnd(const QRectF &word)
{
    const QFontMetricsF metrics(QFont(QStringLiteral("Liberation Sans"), 100));
    const qreal share = metrics.horizontalAdvance(QStringLiteral("000001")) /
                        metrics.horizontalAdvance(QStringLiteral("000001-1"));
    return word.left() + share * word.width();
}

inline QPointF measured(const PdfWord &word, Place place)
{
    qreal x = word.box.left();
    if (place == Place::Centre)
        x = word.box.center().x();
    else if (place == Place::Join)
        x = numberEnd(word.box);
    return QPointF(x, word.box.top()) * kMmPerPixel;
}

// What is wrong with where the word printed, empty when it stands within the tolerance of the
// expected place. A text may print more than once on a page (two grids, two cards): the nearest
// one is meant.
inline QString misplacement(const QList<PdfWord> &words, const QString &word, Place place, QPointF expected)
{
    std::optional<QPointF> nearest;
    for (const PdfWord &found : words) {
        if (found.text != word)
            continue;
        const QPointF at = measured(found, place);
        if (!nearest || QLineF(at, expected).length() < QLineF(*nearest, expected).length())
            nearest = at;
    }
    if (!nearest)
        return QStringLiteral("\"%1\" is not on the page").arg(word);
    if (qAbs(nearest->x() - expected.x()) <= kToleranceMm &&
        qAbs(nearest->y() - expected.y()) <= kToleranceMm)
        return {};
    return QStringLiteral("printed at %1, %2 mm, expected %3, %4")
        .arg(nearest->x(), 0, 'f', 2)
        .arg(nearest->y(), 0, 'f', 2)
        .arg(expected.x(), 0, 'f', 2)
        .arg(expected.y(), 0, 'f', 2);
}
