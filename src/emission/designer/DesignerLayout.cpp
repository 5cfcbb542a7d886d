/*
 * Holds the live state of one designer window and applies the description's rules to it. Positions
 * and visibility are stored in lists parallel to description().handles, while ticks and count
 * texts are stored by name. Name-based calls resolve through the description and ignore unknown
 * names. Reading a layout sets ticks and counts without their effects, then applyReadChecks
 * applies them all at once; operator edits go through tick and leaveCount, which apply
 * immediately. The layout only points at its description, so the description must outlive it.
 */
#include "emission/designer/DesignerLayout.h"

#include "platform/NumberInput.h"

namespace {

// The card band of the single-numbers sheets, report pixels: a whole A4 page for one card, or
// half of one for two. A layout read back at start-up has always given the halved band 6 pixels
// more than the box ticked in the window, and the printed sheets have been cut to that since.
constexpr int kWholePageBand = 1118;
constexpr int kHalfPageBandTicked = 552;
// Only applyReadChecks uses this height and only tick uses 552, so after a read pictureHeight is
// 556, while after ticking it is 550.
constexpr int kHalfPageBandStored = 558;
// The page picture shows the card band at half size.
constexpr int kWholePagePanel = 522;
constexpr int kHalfPagePanel = 261;

} // namespace

// Every handle starts visible at its default position, and the card band starts whole-page on
// every designer.
DesignerLayout::DesignerLayout(const DesignerDescription &description)
    : m_description(&description), m_panel(description.panel)
{
    for (const DesignerHandle &handle : description.handles) {
        m_positions << handle.defaultAt;
        m_visible << true;
    }
    for (const DesignerCheck &check : description.checks)
        m_ticked.insert(check.name, check.tickedByDefault);
    for (const DesignerCount &count : description.counts)
        m_countTexts.insert(count.name, count.defaultText);
    m_cardBand = kWholePageBand;
}

QPoint DesignerLayout::position(const QString &handle) const
{
    const int index = m_description->handleIndex(handle);
    return index < 0 ? QPoint() : m_positions[index];
}

void DesignerLayout::setPosition(const QString &handle, QPoint at)
{
    if (const int index = m_description->handleIndex(handle); index >= 0)
        m_positions[index] = at;
}

bool DesignerLayout::isVisible(const QString &handle) const
{
    const int index = m_description->handleIndex(handle);
    return index >= 0 && m_visible[index];
}

void DesignerLayout::setVisible(const QString &handle, bool visible)
{
    if (const int index = m_description->handleIndex(handle); index >= 0)
        m_visible[index] = visible;
}

void DesignerLayout::resetHandles()
{
    for (int i = 0; i < m_description->handles.size(); ++i) {
        if (m_description->handles[i].reset)
            m_positions[i] = m_description->handles[i].defaultAt;
    }
}

// The panel width is set even when the run does not count frames. Frame handles are then looked up
// as BQuadro1, BQuadro2, and so on until a name is missing. For FormVar with frames 4, BQuadro1 ..
// 4 show and BQuadro5 .. 9 hide; frames 0 hides them all.
void DesignerLayout::startEmission(int frames, bool twoCardsPerSheet)
{
    if (m_description->panelWidthTwoCards > 0)
        m_panel.setWidth(twoCardsPerSheet ? m_description->panelWidthTwoCards
                                          : m_description->panelWidthThreeCards);
    if (!m_description->framesFromRun)
        return;
    for (int k = 1;; ++k) {
        const int index = m_description->handleIndex(QStringLiteral("BQuadro%1").arg(k));
        if (index < 0)
            return;
        m_visible[index] = k <= frames;
    }
}

void DesignerLayout::setTicked(const QString &check, bool ticked)
{
    if (m_ticked.contains(check))
        m_ticked[check] = ticked;
}

void DesignerLayout::tick(const QString &check, bool ticked)
{
    const DesignerCheck *description = m_description->check(check);
    if (!description)
        return;
    m_ticked[check] = ticked;
    applyCheck(*description);
}

void DesignerLayout::applyCheck(const DesignerCheck &check)
{
    const bool ticked = m_ticked.value(check.name);
    // The handle is visible when ticked == showsWhenTicked, so on FormVar4 ticking CheckSBarras
    // hides BC1.
    if (check.effect == CheckEffect::HandleVisibility)
        setVisible(check.handle, ticked == check.showsWhenTicked);
    else if (check.effect == CheckEffect::HalvesTheCard)
        setCardBand(ticked ? kHalfPageBandTicked : kWholePageBand, ticked ? kHalfPagePanel : kWholePagePanel);
}

void DesignerLayout::applyReadChecks()
{
    // Checks apply in description order, so when two checks govern the same handle, the later
    // one's visibility stands.
    for (const DesignerCheck &check : m_description->checks) {
        if (check.effect == CheckEffect::HalvesTheCard) {
            const bool ticked = m_ticked.value(check.name);
            setCardBand(ticked ? kHalfPageBandStored : kWholePageBand,
                        ticked ? kHalfPagePanel : kWholePagePanel);
        } else {
            applyCheck(check);
        }
    }
}

void DesignerLayout::setCardBand(int height, int panelHeight)
{
    m_cardBand = height;
    m_panel.setHeight(panelHeight);
}

void DesignerLayout::setCountText(const QString &count, const QString &text)
{
    if (m_countTexts.contains(count))
        m_countTexts[count] = text;
}

void DesignerLayout::leaveCount(const QString &count)
{
    applyCount(count, countOf(countText(count)));
}

void DesignerLayout::applyCount(const QString &count, qint64 n)
{
    const DesignerCount *description = m_description->count(count);
    if (!description || n < 0 || n > description->handles.size())
        return;
    // The first hidden handles hide and the rest show: with BC1 .. BC6 and n = 2, BC1 .. BC4 hide
    // and BC5 and BC6 show.
    const qint64 hidden = description->handles.size() - n;
    for (int i = 0; i < description->handles.size(); ++i)
        setVisible(description->handles[i], i >= hidden);
}

qint64 DesignerLayout::countOf(const QString &text)
{
    return parseWholeNumber(text).value_or(1);
}

bool DesignerLayout::operator==(const DesignerLayout &other) const
{
    // Descriptions are compared by address, not by content.
    return m_description == other.m_description && m_positions == other.m_positions &&
           m_visible == other.m_visible && m_ticked == other.m_ticked && m_countTexts == other.m_countTexts &&
           m_twoOnA4 == other.m_twoOnA4 && m_numberFont == other.m_numberFont &&
           m_cellBackground == other.m_cellBackground && m_panel == other.m_panel &&
           m_cardBand == other.m_cardBand;
}
