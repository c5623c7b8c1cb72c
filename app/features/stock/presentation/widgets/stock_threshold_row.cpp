/*
 * Shows one brand's low-stock threshold as a tappable line with an editor beneath it. A tap on the
 * header flips m_open; typing and the step buttons both work on m_value; the confirm button
 * launches confirm(), which awaits m_save and closes the editor only on success. showEditor()
 * carries m_open and m_saving over to the widgets, so it has to run after either of them changes.
 */
#include "stock_threshold_row.h"

#include "stock_tab_cards.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_icon_button.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vorna {

// Without a stored threshold the editor starts from kFirstThreshold, while the header line says
// that no alert is set.
StockThresholdRow::StockThresholdRow(const StockBrandBalanceModel &balance,
                                     std::function<QCoro::Task<bool>(qint64)> save, QWidget *parent)
    : QWidget(parent)
    , m_save(std::move(save))
    , m_value(balance.lowStockThreshold.value_or(kFirstThreshold))
    , m_header(new StockTapCard({.onTap =
                                     [this] {
                                         m_open = !m_open;
                                         showEditor();
                                     },
                                 .padding = Spacing::s12}))
    , m_editor(new QWidget)
    , m_field(new CusTextForm({.keyboardType = KeyboardType::number,
                               .onChanged = [this](const QString &text) { onTyped(text); },
                               .textColor = ColorRole::textPrimary,
                               .digitsOnly = true,
                               .alignment = Qt::AlignHCenter,
                               .accessibleName = l10n::stockThresholdLbl(parent)}))
    , m_confirm(new CusButton({}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s8);
    const QString line = balance.lowStockThreshold
                             ? l10n::stockThresholdLbl(parent) + u' ' +
                                   QString::number(*balance.lowStockThreshold) + u' ' +
                                   l10n::stockThresholdOrBelow(parent)
                             : l10n::stockNoAlertLbl(parent);
    auto *header = new QHBoxLayout;
    header->addWidget(
        new KitText(
            {.text = line, .style = TextLook{TextStyleName::smMedium, ColorRole::textPrimary}}),
        1);
    header->addWidget(
        new KitText({.key = &l10n::editLabel,
                     .style = TextLook{TextStyleName::smSemibold, ColorRole::primaryOnSurface}}),
        0, Qt::AlignVCenter);
    m_header->column()->addLayout(header);
    m_header->setAccessibleName(line + QStringLiteral(", ") + l10n::editLabel(parent));
    column->addWidget(m_header);
    auto *editor = new QVBoxLayout(m_editor);
    editor->setContentsMargins(0, 0, 0, 0);
    editor->setSpacing(Spacing::s8);
    auto *stepper = new QHBoxLayout;
    stepper->setSpacing(Spacing::s8);
    // The inner callback takes delta by value, since the button calls it long after this
    // constructor and its locals are gone.
    const auto stepButton = [this, parent](const QString &icon, int delta, TextKey name) {
        auto *button = new VornaIconButton({.icon = {icon},
                                            .color = ColorRole::textPrimary,
                                            .circle = ColorRole::surfaceMuted,
                                            .onTap = [this, delta] { step(delta); }});
        button->setAccessibleName(name.read(parent).value_or(QString()));
        return button;
    };
    stepper->addWidget(stepButton(QStringLiteral("remove"), -1, &l10n::decreaseQuantity));
    stepper->addWidget(m_field, 1);
    stepper->addWidget(stepButton(QStringLiteral("add"), 1, &l10n::increaseQuantity));
    editor->addLayout(stepper);
    editor->addWidget(m_confirm);
    column->addWidget(m_editor);
    m_field->setText(QString::number(m_value));
    // Gives the confirm button its label and action, which it was created without, and applies the
    // starting value of m_open.
    showEditor();
}

void StockThresholdRow::showEditor()
{
    m_editor->setVisible(m_open);
    m_confirm->setArgs(
        {.labelKey = &l10n::confirm, .busy = m_saving, .onPressed = [this] { launch(confirm()); }});
}

void StockThresholdRow::onTyped(const QString &text)
{
    bool number = false;
    const qint64 typed = text.toLongLong(&number);
    // Text that does not parse, such as an emptied field or a number too long for 64 bits, leaves
    // the last value in place: after typing 12 and clearing the field, a step still starts from
    // 12. The limits are not applied here.
    if (number)
        m_value = typed;
}

void StockThresholdRow::setValue(qint64 value)
{
    // Stepping down from 0 asks for -1 and gives 0 again. The type is spelled out because the
    // arguments differ in type and clamp could not deduce one.
    m_value = std::clamp<qint64>(value, 0, kMaxThreshold);
    m_field->setText(QString::number(m_value));
    // Puts the cursor after the last digit, so that typing goes on from the end of the new number.
    if (auto *editor = m_field->findChild<QLineEdit *>())
        editor->setCursorPosition(int(editor->text().size()));
}

void StockThresholdRow::step(int delta)
{
    setValue(m_value + delta);
}

QCoro::Task<void> StockThresholdRow::confirm()
{
    const Owner owner(this);
    // A second confirm during a save ends here, so m_save is not started twice at once.
    if (m_saving)
        co_return;
    bool number = false;
    // The field is read again, and a readable number is brought within the limits before it is
    // saved; otherwise the last m_value is used.
    const qint64 typed = m_field->text().toLongLong(&number);
    if (number)
        m_value = std::clamp<qint64>(typed, 0, kMaxThreshold);
    // Set before the await, as other events run while the save is pending and the check above
    // relies on it.
    m_saving = true;
    showEditor();
    QCoro::Task<bool> saving = m_save(m_value);
    const bool saved = co_await owner.call(std::move(saving));
    m_saving = false;
    // After a failed save the editor stays open with the value still in it, ready for another try.
    if (saved)
        m_open = false;
    showEditor();
}

}  // namespace vorna
