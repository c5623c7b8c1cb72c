/*
 * Shows a form for a new item, checks it and passes the result to the save callback it was given.
 * The button runs save, which takes the trimmed and parsed values from validItem, marks the sheet
 * as saving and awaits the callback. Success pops the sheet with true; failure lifts the mark and
 * shows a snack, leaving the fields as typed. Title, labels and button state are set in readTexts,
 * which therefore runs again after a failed save and on a change of language or parent.
 */
#include "new_item_sheet.h"

#include "features/business/domain/offering_amount.h"

#include "core/bloc/owner.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

NewItemSheet::NewItemSheet(Save onSave, QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_onSave(std::move(onSave))
    , m_title(new KitText({.style = [](const VornaTheme &t) { return lgSemibold(t.textPrimary); }}))
    , m_name(new CusTextForm({.validator =
                                  [this](const QString &text) -> std::optional<QString> {
                                      if (text.trimmed().isEmpty())
                                          return l10n::requiredField(this);
                                      return std::nullopt;
                                  },
                              .textColor = ColorRole::textPrimary}))
    , m_category(new CusTextForm({.textColor = ColorRole::textPrimary}))
    , m_price(new CusTextForm({.keyboardType = KeyboardType::number,
                               .validator = [this](const QString &text) -> std::optional<QString> {
                                   if (parseOfferingAmount(text))
                                       return std::nullopt;
                                   return l10n::invalidNumber(this);
                               },
                               .textColor = ColorRole::textPrimary}))
    , m_stock(new CusTextForm({.keyboardType = KeyboardType::number,
                               .validator = [this](const QString &text) -> std::optional<QString> {
                                   // Blank stock passes and is turned into a number in validItem.
                                   // The price has no such exception: whatever its parser refuses
                                   // is an error.
                                   if (text.trimmed().isEmpty() || parseStockCount(text))
                                       return std::nullopt;
                                   return l10n::invalidNumber(this);
                               },
                               .textColor = ColorRole::textPrimary}))
    , m_save(new CusButton({.onPressed = [this] { launch(save()); }}))
{
    m_stock->setText(QStringLiteral("0"));
    QVBoxLayout *form = column();
    form->addWidget(m_title);
    form->addWidget(m_name);
    form->addWidget(m_category);
    auto *figures = new QHBoxLayout;
    figures->setSpacing(12);
    figures->addWidget(m_price, 1);
    figures->addWidget(m_stock, 1);
    form->addLayout(figures);
    actions()->addWidget(m_save);
    readTexts();
}

std::optional<DealerProductRepository::NewItem> NewItemSheet::validItem()
{
    // Each validate call stands before the &&, so all three fields are checked and can show their
    // errors together. With the operands swapped, an empty name would keep a bad price from being
    // checked.
    bool valid = m_name->validate();
    valid = m_price->validate() && valid;
    valid = m_stock->validate() && valid;
    if (!valid)
        return std::nullopt;
    // The price has passed the same parser in its validator, so its fallback is just a formality;
    // the stock's covers blank text. A name typed as " Tea " is handed on as "Tea", and an empty
    // category stays empty.
    return DealerProductRepository::NewItem{.name = m_name->text().trimmed(),
                                            .category = m_category->text().trimmed(),
                                            .price = parseOfferingAmount(m_price->text()).value_or(0),
                                            .stock = parseStockCount(m_stock->text()).value_or(0)};
}

QCoro::Task<void> NewItemSheet::save()
{
    const Owner owner(this);
    // A second press while a save is running ends here, so the form isn't sent twice; without a
    // callback there is nothing to run.
    if (m_saving || !m_onSave)
        co_return;
    std::optional<DealerProductRepository::NewItem> item = validItem();
    if (!item)
        co_return;
    // Set before readTexts, which copies the flag into the button's busy and disabled states.
    m_saving = true;
    readTexts();
    const bool saved = co_await owner.call(m_onSave(std::move(*item)));
    if (saved) {
        VornaSheet::pop(this, true);
        // m_saving stays true on this path, so the button can't send the item again while the
        // sheet closes.
        co_return;
    }
    m_saving = false;
    readTexts();
    showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
}

void NewItemSheet::readTexts()
{
    // Without localizations in reach there are no texts to set; changeEvent tries again when the
    // parent changes.
    if (!AppLocalizations::of(this))
        return;
    m_title->setText(l10n::newItemTitle(this));
    m_name->setLabel(l10n::itemNameLbl(this));
    m_category->setLabel(l10n::itemCategoryLbl(this));
    m_price->setLabel(l10n::itemPriceLbl(this));
    m_stock->setLabel(l10n::itemStockLbl(this));
    // Starts from the button's current arguments, so what isn't changed here, such as the press
    // handler, is kept.
    CusButton::Args save = m_save->args();
    save.label = l10n::adminRewardVideoSaveBtn(this);
    save.busy = m_saving;
    save.disabled = m_saving;
    m_save->setArgs(std::move(save));
}

void NewItemSheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange)
        readTexts();
    VornaSheetBody::changeEvent(event);
}

}  // namespace vorna
