/*
 * Shows one ledger entry as a widget of its own, built once from the entry: texts on the left, the
 * amount on the right and a divider below. Kind and amount are given as keys that produce their
 * text from a widget, while date and note are fixed strings. The sign of the amount picks both its
 * prefix and its colour.
 */
#include "buyer_transaction_row.h"

#include "core/format/format_to_locale.h"
#include "core/text/text_look.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/date_utils.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Returns a key and not a finished text, so KitText can resolve the wording with a widget of its
// own.
TextKey buyerEntryKind(const QString &kind)
{
    if (kind == QLatin1String("charge"))
        return &l10n::entryDirectionSend;
    if (kind == QLatin1String("settlement"))
        return &l10n::dayEndRecord;
    if (kind == QLatin1String("dispute"))
        return &l10n::raiseDispute;
    // Loans in the words of the dealer's ledger, not as their raw kinds.
    if (kind == QLatin1String("lend"))
        return &l10n::lendRowLent;
    if (kind == QLatin1String("lend_return"))
        return &l10n::lendRowReturned;
    if (kind == QLatin1String("deposit_kept"))
        return &l10n::lendDepositKeptLbl;
    // An unknown kind is shown as it came. The lambda holds its own copy, as the entry need not
    // outlive the row.
    return [kind](const QWidget *) { return kind; };
}

}  // namespace

BuyerTransactionRow::BuyerTransactionRow(const CreditTransactionModel &entry, QWidget *parent)
    : QWidget(parent)
    , m_kind(new KitText({.key = buyerEntryKind(entry.kind),
                          .style = TextLook{TextStyleName::smMedium, ColorRole::textPrimary}}))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(Spacing::s12);
    auto *row = new QHBoxLayout;
    row->setSpacing(Spacing::s12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s4);
    // The text column has no parent widget yet; Qt gives its widgets to this row when the layouts
    // are joined to outer below.
    texts->addWidget(m_kind);
    texts->addWidget(
        new KitText({.text = formatInKathmandu(entry.occurredAt),
                     .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
    if (!entry.note.isEmpty())
        texts->addWidget(
            new KitText({.text = entry.note,
                         .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
    // The stretch of 1 hands all spare width to the texts, which keeps the amount at the right
    // edge.
    row->addLayout(texts, 1);
    if (entry.kind != QLatin1String("dispute")) {
        const qint64 amount = entry.amount;
        std::function<TextStyle(const VornaTheme &)> style;
        if (amount > 0)
            style = TextLook{TextStyleName::smSemibold, ColorRole::danger};
        else
            style = [this](const VornaTheme &) { return smSemibold(successColor(this)); };
        // For 250 the text is "+" and the formatted 250; for 0 or less no prefix is added.
        m_amount = new KitText({.key = [amount](const QWidget *context) -> QString {
                                    return (amount > 0 ? QStringLiteral("+") : QString()) +
                                           npr(context, double(amount));
                                },
                                .style = std::move(style),
                                .alignment = Qt::AlignRight | Qt::AlignTop});
        row->addWidget(m_amount, 0, Qt::AlignTop);
    }
    outer->addLayout(row);
    outer->addWidget(new KitDivider);
}

}  // namespace vorna
