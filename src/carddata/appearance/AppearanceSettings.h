#pragma once

#include "platform/LocalTable.h"

#include <QStringList>

// The operator's card appearance settings: the one row of premios.cds (prize texts, column
// titles, colours, picture files). The table stays open for the whole run and every change is
// stored at once, so it survives a restart.
class AppearanceSettings
{
public:
    // The stored colour meaning "no colour" (transparent number squares).
    static constexpr int kNoColour = 536870911;

    explicit AppearanceSettings(const WorkingFolder &folder);

    // The start-up check: a file that cannot be opened, or lacks CFundo or its row, is replaced
    // by one holding the default values, without a message; then the table is opened.
    bool open();
    bool close();
    bool isOpen() const { return m_table.isOpen(); }
    QString errorString() const { return m_table.errorString(); }

    QVariant value(const QString &field) const { return m_table.field(field); }
    bool setValue(const QString &field, const QVariant &value);
    // Several fields stored as one change: a failure part-way leaves the row as it was.
    bool setValues(const QList<QPair<QString, QVariant>> &values);

    int numberColour() const { return value("CorDezena").toInt(); }
    int squareColour() const { return value("CorFundo").toInt(); }
    QString presentationPicture() const { return value("CApresenta").toString(); }
    QString backgroundPicture() const { return value("CFundo").toString(); }
    // Lb, Li, Ln, Lg, Lo: the titles of the five columns.
    QStringList columnTitles() const;

private:
    bool createWithDefaults();

    LocalTable m_table;
};
