/*
 * Keeps the appearance row in a LocalTable that writes at each post. open checks the file and
 * rebuilds it with defaults when it is unusable. Changes go through edit, setField and post, and
 * any failure cancels the edit. Column titles are read through kTitleFields, the same order used
 * when the defaults are written.
 */
#include "carddata/appearance/AppearanceSettings.h"

#include "carddata/tables/TableFiles.h"

namespace {

// Field names of the five column titles, in column order; createWithDefaults and columnTitles both
// index this array.
const char *kTitleFields[] = {"Lb", "Li", "Ln", "Lg", "Lo"};

// A usable settings file opens, has the field CFundo and holds its row.
bool isUsable(LocalTable &table)
{
    if (!table.open())
        return false;
    const bool usable = table.fieldIndex("CFundo") >= 0 && table.first();
    // Closed whatever the result, so that open can reopen the file or delete it.
    table.close();
    return usable;
}

} // namespace

AppearanceSettings::AppearanceSettings(const WorkingFolder &folder)
    : m_table(folder, TableFiles::appearance().fileName, LocalTable::WriteMode::EachPost)
{
}

bool AppearanceSettings::open()
{
    // Deletes an unusable file, so the next check finds no file and creates one with defaults.
    if (m_table.fileExists() && !isUsable(m_table))
        m_table.deleteFile();
    if (!m_table.fileExists() && !createWithDefaults())
        return false;
    return m_table.open() && m_table.first();
}

bool AppearanceSettings::createWithDefaults()
{
    describe(m_table, TableFiles::appearance());
    if (!m_table.create() || !m_table.insert())
        return false;
    const QStringList titles = {"B", "I", "N", "G", "O"};
    // titles and kTitleFields both have five entries, so B pairs with Lb and so on through O with
    // Lo.
    for (int i = 0; i < titles.size(); ++i)
        m_table.setField(kTitleFields[i], titles[i]);
    m_table.setField("CorDezena", 255);
    m_table.setField("CorFundo", 16777215);
    m_table.setField("CApresenta", "Apresenta.jpg");
    m_table.setField("CFundo", "Nenhum");
    // Closed after posting, so open reopens the new file just like an existing one.
    return m_table.post() && m_table.close();
}

bool AppearanceSettings::close()
{
    return m_table.close();
}

bool AppearanceSettings::setValue(const QString &field, const QVariant &value)
{
    return setValues({{field, value}});
}

bool AppearanceSettings::setValues(const QList<QPair<QString, QVariant>> &values)
{
    if (!m_table.edit())
        return false;
    for (const auto &[field, value] : values) {
        if (!m_table.setField(field, value)) {
            // Cancel drops the fields already set in this call, so none of them reach the file.
            m_table.cancel();
            return false;
        }
    }
    if (m_table.post())
        return true;
    m_table.cancel(); // the row on screen goes back to the one in the file
    return false;
}

QStringList AppearanceSettings::columnTitles() const
{
    QStringList titles;
    for (const char *field : kTitleFields)
        titles << value(field).toString();
    return titles;
}
