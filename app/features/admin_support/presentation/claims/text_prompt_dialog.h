#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

class CusButton;
class CusTextForm;

// A question for one text, as a modal sheet: the title, a field under its floating label
// (digits only on one line for a number, else growing to three lines), Cancel and Confirm;
// Confirm stays disabled while a required answer is blank.
class TextPromptDialog final : public VornaSheetBody
{
    Q_OBJECT

public:
    struct Args
    {
        QString title{};
        QString label{};
        QString initial{};
        bool number = false;
        bool required = false;
    };

    TextPromptDialog(Args args, std::function<void(std::optional<QString>)> onClose,
                     QWidget *parent = nullptr);

    CusTextForm *field() const { return m_field; }
    CusButton *confirmButton() const { return m_confirm; }
    CusButton *cancelButton() const { return m_cancel; }

    // The trimmed answer, or none when the sheet was cancelled or dismissed.
    static QCoro::Task<std::optional<QString>> ask(QWidget *context, Args args);

private:
    void syncConfirm();

    Args m_args;
    CusTextForm *m_field;
    CusButton *m_cancel;
    CusButton *m_confirm;
};

}  // namespace vorna
