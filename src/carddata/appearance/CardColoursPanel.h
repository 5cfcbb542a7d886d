#pragma once

#include <QColor>
#include <QFrame>

#include <optional>

class AppearanceSettings;
class QLabel;
class QRadioButton;

// The colours the cards are printed in: the numbers, and the fill of the number squares (none
// leaves them unfilled).
struct CardColours
{
    QColor numbers;
    std::optional<QColor> squares;
};

// The colour sample of the emission request: "88" in the number colour on the square colour,
// and the two buttons that change them. Every choice is stored at once.
class CardColoursPanel : public QFrame
{
    Q_OBJECT

public:
    CardColoursPanel(AppearanceSettings &settings, QWidget *parent);

    // Shows the stored colours (at start-up, once the settings are open).
    void reload();
    // The colours the sample shows, for the print run.
    CardColours cardColours() const;

signals:
    void coloursChanged();

private slots:
    void ButtonCorDezenaClick();
    void ButtonCorFundoClick();
    void RBTransClick();
    void RBDefCorClick();

private:
    void showColours(const QColor &numbers, const std::optional<QColor> &squares);
    void storeSquareColour(const std::optional<QColor> &squares);

    AppearanceSettings &m_settings;
    QFrame *m_shapeCor;
    QLabel *m_labelCor;
    QFrame *m_panelTans;
    QRadioButton *m_rbTrans;
    QRadioButton *m_rbDefCor;
};
