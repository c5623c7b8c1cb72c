#pragma once

#include "features/stock/api/stock_entry_request.h"

#include "core/widget/sheets/vorna_sheet_body.h"
#include "l10n/text_key.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace vorna {

class CusAdaptiveSwitch;
class CusButton;
class CusTextForm;
class KitText;

// One brand's policy: on sale, sells new cylinders and the low-stock threshold (blank: no
// alert). Closes with true once save has written it.
class BrandPolicySheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    using Save = std::function<QCoro::Task<bool>(BrandPolicyChange change)>;

    struct Args
    {
        QString brandName{};
        bool onSale = true;
        bool sellsNew = false;
        std::optional<qint64> threshold{};
        Save save{};
    };

    explicit BrandPolicySheet(Args args, QWidget *parent = nullptr);

    static QCoro::Task<bool> show(QWidget *context, Args args);

    CusAdaptiveSwitch *onSaleSwitch() const { return m_onSale; }
    CusAdaptiveSwitch *sellsNewSwitch() const { return m_sellsNew; }
    CusTextForm *thresholdField() const { return m_threshold; }
    CusButton *confirmButton() const { return m_confirm; }
    // The error line; empty when none shows.
    QString errorText() const;
    bool isSaving() const { return m_saving; }

    // The confirm button. A threshold that is neither blank nor a whole number of 0 or more
    // is refused and nothing is sent.
    QCoro::Task<void> save();

private:
    QWidget *switchRow(TextKey title, TextKey subtitle, CusAdaptiveSwitch *control);
    void showSaving(bool saving);

    Args m_args;
    CusAdaptiveSwitch *m_onSale;
    CusAdaptiveSwitch *m_sellsNew;
    CusTextForm *m_threshold;
    KitText *m_error;
    CusButton *m_confirm;
    bool m_saving = false;
};

}  // namespace vorna
