/*
 * Installs a validator that turns the whole input into capitals and always accepts it.
 */
#include "platform/UpperCaseEdit.h"

#include <QLineEdit>
#include <QValidator>

namespace {

class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

void forceUpperCase(QLineEdit *edit)
{
    // The edit owns the validator, so it is deleted with the edit.
    edit->setValidator(new UpperCaseValidator(edit));
}
