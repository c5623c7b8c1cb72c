/*
 * Builds one ledger entry as a widget: a column of texts, the amount on its right and a divider
 * below. The constructor does all the work, reading the entry once. Translated texts and theme
 * colours are handed to KitText as functions or keys rather than finished values, so those
 * functions carry copies of the figures they need. A dispute ends early, without an amount.
 */
#include "dealer_transaction_row.h"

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

// A loan is named by its kind, before the amount is looked at; for the rest an amount of 0 counts
// as received.
TextKey dealerEntryWhat(const CreditTransactionModel &entry)
{
    if (entry.kind == QLatin1String("lend"))
        return &l10n::lendRowLent;
    if (entry.kind == QLatin1String("lend_return"))
        return &l10n::lendRowReturned;
    if (entry.kind == QLatin1String("deposit_kept"))
        return &l10n::lendDepositKeptLbl;
    return entry.amount > 0 ? TextKey(&l10n::entryDirectionSend)
                            : TextKey(&l10n::entryDirectionReceived);
}

// A type that is neither half nor empty, an unknown one included, reads as full.
TextKey cylinderTypeKey(const QString &type)
{
    if (type == QLatin1String("half"))
        return &l10n::stockHalfLbl;
    if (type == QLatin1String("empty"))
        return &l10n::stockEmptyLbl;
    return &l10n::stockFullLbl;
}

TextLook dealerRowMuted()
{
    return TextLook{TextStyleName::xsRegular, ColorRole::textSecondary};
}

}  // namespace

DealerTransactionRow::DealerTransactionRow(const CreditTransactionModel &entry, QWidget *parent)
    : QWidget(parent)
{
    // The texts below are created without a parent; once their layouts hang under this one, Qt
    // makes the row their parent, which then deletes them.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(Spacing::s12);
    auto *row = new QHBoxLayout;
    row->setSpacing(Spacing::s12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s4);
    texts->addWidget(
        new KitText({.text = formatInKathmandu(entry.occurredAt), .style = dealerRowMuted()}));
    row->addLayout(texts, 1);
    outer->addLayout(row);
    outer->addWidget(new KitDivider);

    // The date and the divider are already in place, so returning here leaves a complete row.
    if (entry.kind == QLatin1String("dispute")) {
        m_what = entry.note.isEmpty()
                     ? new KitText({.key = &l10n::raiseDispute,
                                    .style = TextLook{TextStyleName::smMedium, ColorRole::danger}})
                     : new KitText({.text = entry.note,
                                    .style = TextLook{TextStyleName::smMedium, ColorRole::danger}});
        texts->addWidget(m_what);
        return;
    }
    m_what = new KitText({.key = dealerEntryWhat(entry),
                          .style = TextLook{TextStyleName::smMedium, ColorRole::textPrimary}});
    texts->addWidget(m_what);
    if (!entry.cylinders.empty()) {
        const TextKey type = cylinderTypeKey(entry.cylinders.front().type);
        // Copied because the function below may run after the constructor, when the caller's entry
        // may be gone.
        const std::vector<CreditCylinderLineModel> lines = entry.cylinders;
        texts->addWidget(new KitText(
            {.key = [type, lines](const QWidget *context) -> QString {
                 QStringList parts;
                 for (const CreditCylinderLineModel &line : lines)
                     parts.push_back(line.brandName + u' ' +
                                     cylinderTypeKey(line.type).read(context).value_or(QString()) +
                                     u' ' + QString::number(line.qty));
                 // The first line's type leads, then each line follows with its own type and
                 // signed count: A half 2 and B full -1 read "half · A half 2 · B full -1", with
                 // the types in their translated labels.
                 return type.read(context).value_or(QString()) + QStringLiteral(" · ") +
                        parts.join(QStringLiteral(" · "));
             },
             .style = dealerRowMuted()}));
    }
    // The deposit keeps its sign here, and one of 0 adds no line.
    if (entry.isLoan() && entry.deposit != 0) {
        const qint64 deposit = entry.deposit;
        texts->addWidget(new KitText({.key = [deposit](const QWidget *context) -> QString {
                                          return l10n::lendDepositAmount(
                                              context, npr(context, double(deposit)));
                                      },
                                      .style = dealerRowMuted()}));
    }
    if (!entry.note.isEmpty())
        texts->addWidget(new KitText({.text = entry.note, .style = dealerRowMuted()}));
    const qint64 amount = entry.amount;
    // The success colour is looked up from a widget, so the function holds this; the text it
    // styles is a child of the row and goes with it.
    std::function<TextStyle(const VornaTheme &)> style;
    if (amount > 0)
        style = TextLook{TextStyleName::smSemibold, ColorRole::danger};
    else
        style = [this](const VornaTheme &) { return smSemibold(successColor(this)); };
    m_amount = new KitText({.key = [amount](const QWidget *context) -> QString {
                                if (amount == 0)
                                    return QStringLiteral("—");
                                return (amount > 0 ? QStringLiteral("+") : QString()) +
                                       npr(context, double(amount));
                            },
                            .style = std::move(style),
                            .alignment = Qt::AlignRight | Qt::AlignTop});
    // With stretch 0 against the texts' 1, the amount keeps its own width and the column takes the
    // rest.
    row->addWidget(m_amount, 0, Qt::AlignTop);
}

}  // namespace vorna
