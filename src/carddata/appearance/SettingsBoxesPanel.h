#pragma once

#include <QFrame>
#include <QList>

class AppearanceSettings;
class QLineEdit;

// A panel of text boxes each bound to a field of the settings row. The operator edits the boxes
// freely; the row is stored, as one change, when the focus leaves the panel, and then the panel
// says that the column titles may have changed.
class SettingsBoxesPanel : public QFrame
{
    Q_OBJECT

public:
    ~SettingsBoxesPanel() override;

    // Shows the stored texts (at start-up, once the settings are open).
    void reload();

signals:
    void columnTitlesMayHaveChanged();

protected:
    SettingsBoxesPanel(AppearanceSettings &settings, const char *name, QWidget *parent);
    // The box is named and sized here: objectName, field and longest text.
    QLineEdit *boundBox(const char *objectName, const QString &field, int maxLength);

private:
    struct Binding
    {
        QLineEdit *box;
        QString field;
    };

    void focusMoved(QWidget *from, QWidget *to);
    void store();

    AppearanceSettings &m_settings;
    QList<Binding> m_bindings;
};
