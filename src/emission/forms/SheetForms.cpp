/*
 * Maps a sheet model's code to the function that builds its report form. Fixed and designer-placed
 * forms sit in two tables queried separately. Each lookup calls the builder afresh.
 * setPrintedWebAddress fills the web-address label when the form has one.
 */
#include "emission/forms/SheetForms.h"

#include "emission/forms/FixedForms.h"
#include "emission/forms/VariableForms.h"
#include "platform/report/ReportForm.h"

#include <map>

namespace {

using MakeForm = ReportFormDescription (*)();

const std::map<int, MakeForm> &formsByModel()
{
    using namespace sheetform;
    // Built once on first use. Codes need not match form names: 26 builds form25Can and 27
    // form20Can.
    static const std::map<int, MakeForm> forms = {
        {1, formCar},    {2, formCar2},   {3, formCar3},      {4, formCar4},
        {6, formCar4a6}, {10, formCar10}, {12, formCar12},    {15, form15Can},
        {26, form25Can}, {27, form20Can}, {40, formCar40},    {44, formCarDuasG},
        {55, form5Dia},  {66, formCar66}, {1212, formCar12D}, {2525, formCar25D},
    };
    return forms;
}

const std::map<int, MakeForm> &variableFormsByModel()
{
    using namespace sheetform;
    static const std::map<int, MakeForm> forms = {
        {9, formCar9}, {16, formCarG}, {23, formCar23}, {25, formCar25}, {69, formCarA5},
    };
    return forms;
}

std::optional<ReportFormDescription> formOf(const std::map<int, MakeForm> &forms, int modelCode)
{
    const auto found = forms.find(modelCode);
    if (found == forms.end())
        return std::nullopt;
    return found->second();
}

} // namespace

std::optional<ReportFormDescription> fixedSheetForm(int modelCode)
{
    return formOf(formsByModel(), modelCode);
}

std::optional<ReportFormDescription> variableSheetForm(int modelCode)
{
    return formOf(variableFormsByModel(), modelCode);
}

QList<int> fixedSheetModelCodes()
{
    QList<int> codes;
    // std::map iterates by ascending key, which gives the promised order.
    for (const auto &[code, make] : formsByModel())
        codes << code;
    return codes;
}

void setPrintedWebAddress(ReportForm &form, const QString &address)
{
    if (ReportElement *site = form.element(QStringLiteral("LabelSite")))
        site->text = address;
}
