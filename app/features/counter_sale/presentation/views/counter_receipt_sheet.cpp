/*
 * Shows the result of a saved sale and lets its receipt be shared or printed. The constructor
 * builds the lines from the stored Args, and receiptText() builds the plain text from the same
 * Args, so sheet, print and share agree on the figures. Print and share are coroutines launched by
 * their buttons; each runs its work through an Owner tied to the sheet and reports the outcome in
 * a snack.
 */
#include "counter_receipt_sheet.h"

#include "counter_receipt_text.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/button_pair.h"
#include "core/openers/share_helper.h"
#include "core/patch/crash_reporting.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/receipt_printer.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>

namespace vorna {

CounterReceiptSheet::CounterReceiptSheet(Args args, QWidget *parent)
    : CounterDoneSheet(parent), m_args(std::move(args))
{
    addTitle(l10n::counterSaleSaved(this));
    addAmount(l10n::nocTotalLbl(this) + QStringLiteral(": ") + npr(this, double(m_args.total)));
    if (!m_args.order.orderNumber.isEmpty())
        addLine(l10n::counterOrderNumber(this, m_args.order.orderNumber));
    // Khata wins over change, and a shortfall adds no line. An exact payment still shows a change
    // of 0 here, while the plain-text receipt leaves a zero change out.
    const std::optional<qint64> changeDue = change();
    if (m_args.onKhata)
        addLine(l10n::counterOnKhata(this));
    else if (changeDue && *changeDue >= 0)
        addLine(l10n::counterChange(this) + QStringLiteral(": ") + npr(this, double(*changeDue)));
    if (m_args.agentNote)
        addLine(l10n::counterAgentCashNote(this),
                [](const VornaTheme &theme) { return smRegular(theme.textSecondary); });

    m_share = new CusButton({.label = l10n::counterShareReceipt(this),
                             .glyph = {.name = QStringLiteral("share")},
                             .variant = CusButtonVariant::secondary,
                             .outlined = true,
                             .onPressed = [this] { launch(share()); }});
    m_print = new CusButton({.label = l10n::counterPrintReceipt(this),
                             .glyph = {.name = QStringLiteral("print")},
                             .variant = CusButtonVariant::secondary,
                             .outlined = true,
                             .onPressed = [this] { launch(print()); }});
    m_next = new CusButton(
        {.label = l10n::counterNextSale(this), .onPressed = [this] { VornaSheet::pop(this); }});
    actions()->addWidget(new ButtonPair(m_share, m_print));
    actions()->addWidget(m_next);
}

std::optional<qint64> CounterReceiptSheet::change() const
{
    // Empty means no cash was typed, which differs from a change of 0. The result can be negative:
    // 3000 received for a total of 3850 gives -850, so callers must check the sign.
    if (!m_args.cashReceived)
        return std::nullopt;
    return *m_args.cashReceived - m_args.total;
}

QString CounterReceiptSheet::receiptText() const
{
    return counterReceiptText(this, m_args.order, m_args.onKhata, m_args.total, change());
}

QString CounterReceiptSheet::printTitle() const
{
    return m_args.order.orderNumber.isEmpty() ? QStringLiteral("Vorna receipt")
                                              : m_args.order.orderNumber;
}

QCoro::Task<void> CounterReceiptSheet::print()
{
    const Owner owner(this);
    ReceiptPrinter printer;
    // The failure is kept and handled after the try block; an empty pointer there means the print
    // call ended without throwing.
    std::exception_ptr failure;
    try {
        QCoro::Task<bool> printing = printer.printText(receiptText(), printTitle());
        co_await owner.call(std::move(printing));
    } catch (const OwnerGone &) {
        // Rethrown ahead of the catch-all, so that losing the owner is not reported as a failed
        // print on a sheet that may be gone.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // The crash record is launched, not awaited, so the message to the user does not wait for it.
    launch(crashRecordError(failure, QString(), QStringLiteral("counter receipt print")));
    showSnack(this, l10n::counterPrintFailed(this), SnackType::error);
}

QCoro::Task<void> CounterReceiptSheet::share()
{
    const Owner owner(this);
    // Built once before the wait, so the clipboard fallback below copies the very text that was
    // offered for sharing.
    const QString text = receiptText();
    bool copied = false;
    try {
        // No context: the receipt's own message says where the text went.
        QCoro::Task<ShareResult> sharing = ShareHelper::share(nullptr, text);
        const ShareResult result = co_await owner.call(std::move(sharing));
        // The share helper may itself have put the text on the clipboard; that counts as copied
        // and gets the same message as the fallback.
        copied = result.raw == QLatin1String("copiedToClipboard");
        if (result.status == ShareResultStatus::unavailable)
            throw std::runtime_error("share unavailable");
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        // Any failure, including the unavailable status thrown above, falls back to copying the
        // text. The error message appears only when there is no clipboard either.
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!clipboard) {
            showSnack(this, l10n::counterReceiptShareFailed(this), SnackType::error);
            co_return;
        }
        clipboard->setText(text);
        copied = true;
    }
    // A share that went through another way, or ended without copying, shows no message.
    if (copied)
        showSnack(this, l10n::counterReceiptCopied(this), SnackType::success);
}

}  // namespace vorna
