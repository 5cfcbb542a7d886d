#include "emission/forms/SheetForms.h"

#include "emission/forms/FixedForms.h"

#include <map>

namespace {

using MakeForm = ReportFormDescription (*)();

const std::map<int, MakeForm> &formsByModel()
{
    using namespace sheetform;
    static const std::map<int, MakeForm> forms = {
        {1, formCar},    {2, formCar2},   {3, formCar3},      {4, formCar4},
        {6, formCar4a6}, {10, formCar10}, {12, formCar12},    {15, form15Can},
        {26, form25Can}, {27, form20Can}, {40, formCar40},    {44, formCarDuasG},
        {55, form5Dia},  {66, formCar66}, {1212, formCar12D}, {2525, formCar25D},
    };
    return forms;
}

} // namespace

std::optional<ReportFormDescription> fixedSheetForm(int modelCode)
{
    const auto found = formsByModel().find(modelCode);
    if (found == formsByModel().end())
        return std::nullopt;
    return found->second();
}

QList<int> fixedSheetModelCodes()
{
    QList<int> codes;
    for (const auto &[code, make] : formsByModel())
        codes << code;
    return codes;
}
