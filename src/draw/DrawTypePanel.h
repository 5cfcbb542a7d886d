#pragma once

#include "draw/DrawType.h"

#include <QFrame>
#include <QList>

#include <array>

class DrawSession;
class QCheckBox;
class QPushButton;
class QRadioButton;

// The draw-type panel "Tipo do Sorteio": which numbers of the card count (15, 20, 25 or the
// diagonal of 5, each with a picture of its pattern) and the sheet kit the cards were printed in.
// "OK" confirms the choice through the draw session.
class DrawTypePanel : public QFrame
{
    Q_OBJECT

public:
    explicit DrawTypePanel(DrawSession &session, QWidget *parent = nullptr);

    // Shown with its kit choice; each download button only while its set of files is missing.
    void enter(bool soundsMissing, bool picturesMissing);

public slots:
    void ButtonOKTSorClick();

signals:
    // The draw type is in the draw state; the draw panel takes over.
    void confirmed();
    void soundDownloadRequested();
    void pictureDownloadRequested();

private:
    void kindChecked(QCheckBox *checked);
    QList<CardKind> checkedKinds() const;

    DrawSession &m_session;
    std::array<QCheckBox *, 4> m_kindBoxes{};
    QFrame *m_panelKit = nullptr;
    QRadioButton *m_kit25 = nullptr;
    QRadioButton *m_kit12 = nullptr;
    QPushButton *m_downloadSounds = nullptr;
    QPushButton *m_downloadPictures = nullptr;
};
