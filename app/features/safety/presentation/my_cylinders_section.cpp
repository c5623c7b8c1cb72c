/*
 * Keeps the customer's list of cylinders on screen in step with the stored one. save() and
 * removeAt() both write through the repository, read the whole list back into m_cylinders and
 * rebuild the rows, so a row's index matches its stored position. The brand input is either a list
 * or a free text field, and showBrands() swaps them as brand names arrive, the language changes or
 * the form is saved. Brands are first asked for when the section is first shown.
 */
#include "my_cylinders_section.h"

#include "cylinder_row.h"

#include "features/safety/api/my_cylinder_repository.h"
#include "features/safety/api/safety_brands.h"
#include "features/safety/domain/cylinder_expiry.h"

#include "core/bloc/provider.h"
#include "core/format/format_to_locale.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/kit/rounded_panel.h"
#include "core/theme/vorna_theme.h"
#include "l10n/l10n.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kCylinderRowGap = 10;
constexpr int kCylinderFormRadius = 12;
constexpr int kStampYearDigits = 2;

// The order matters: item i of the quarter box takes its text from entry i. The letter is what
// gets stored, the function gives the text to show.
constexpr std::pair<const char *, QString (*)(const QWidget *)> kCylinderQuarters[] = {
    {"A", &l10n::myCylinderQuarterA},
    {"B", &l10n::myCylinderQuarterB},
    {"C", &l10n::myCylinderQuarterC},
    {"D", &l10n::myCylinderQuarterD},
};

}  // namespace

MyCylindersSection::MyCylindersSection(GetSetStorage *storage, QWidget *parent)
    : QWidget(parent)
    , m_storage(storage)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s12);
    column->addWidget(new KitText(
        {.key = &l10n::myCylindersTitle,
         .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    column->addWidget(new KitText(
        {.key = &l10n::myCylindersBody,
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(kCylinderRowGap);
    column->addLayout(m_rows);

    m_form = new RoundedPanel({.radius = kCylinderFormRadius,
                               .fill = [](const VornaTheme &theme) { return theme.surfaceSubtle; }});
    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(Spacing::s12, Spacing::s12, Spacing::s12, Spacing::s12);
    form->setSpacing(Spacing::s8);
    // An empty place in the form for the brand input; showBrands() puts the list or the text field
    // here.
    m_brandSlot = new QVBoxLayout;
    form->addLayout(m_brandSlot);
    m_nicknameField = new CusTextForm({.textColor = ColorRole::textPrimary});
    form->addWidget(m_nicknameField);
    auto *stamp = new QHBoxLayout;
    stamp->setSpacing(Spacing::s8);
    m_quarterBox = new QComboBox;
    // Items start with no text and carry the letter as data. The language callback below fills in
    // the text, and save() reads the data, so the stored letter does not depend on the language.
    for (const auto &[letter, text] : kCylinderQuarters)
        m_quarterBox->addItem(QString(), QString::fromLatin1(letter));
    stamp->addWidget(m_quarterBox, 3);
    // Any edit takes away the invalid mark that save() sets for a year of the wrong length.
    m_yearField = new CusTextForm({.keyboardType = KeyboardType::number,
                                   .onChanged = [this](const QString &) {
                                       m_yearField->setMarkedInvalid(false);
                                   },
                                   .textColor = ColorRole::textPrimary,
                                   .maxLength = kStampYearDigits,
                                   .digitsOnly = true,
                                   .alignment = Qt::AlignHCenter});
    stamp->addWidget(m_yearField, 1);
    form->addLayout(stamp);
    form->addWidget(new KitText(
        {.key = &l10n::myCylinderStampHint,
         .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
    m_save = new CusButton({.labelKey = &l10n::adminRewardVideoSaveBtn, .onPressed = [this] { save(); }});
    form->addWidget(m_save);
    m_form->hide();
    column->addWidget(m_form);
    // isHidden() tells only whether the form itself was hidden, whatever the state of its parents,
    // so the button flips the form's own state.
    m_add = new CusButton({.labelKey = &l10n::myCylinderAddBtn,
                           .outlined = true,
                           .onPressed = [this] { m_form->setVisible(m_form->isHidden()); }});
    column->addWidget(m_add);

    // Brands are refreshed here too, because showBrands() picks the Nepali or the default name by
    // the current language.
    followLanguage(this, [this] {
        for (int i = 0; i < m_quarterBox->count(); ++i)
            m_quarterBox->setItemText(i, kCylinderQuarters[i].second(m_quarterBox));
        m_quarterBox->setAccessibleName(l10n::myCylinderStampLabel(m_quarterBox));
        m_nicknameField->setHint(l10n::myCylinderNicknamePlaceholder(m_nicknameField));
        m_yearField->setHint(l10n::myCylinderYearPlaceholder(m_yearField));
        showBrands();
    });
    m_yearField->setText(currentYearDigits());
    m_cylinders = MyCylinderRepository(m_storage).list();
    showBrands();
    showRows();
}

// Pads to two digits, so 2005 gives "05" and not "5", which save() would refuse for its length.
QString MyCylindersSection::currentYearDigits() const
{
    return QStringLiteral("%1").arg(deviceToday().year() % 100, 2, 10, QChar(u'0'));
}

void MyCylindersSection::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_brandsAsked)
        return;
    // Set before the lookup, so hiding and showing the section again does not load the brands a
    // second time.
    m_brandsAsked = true;
    if (auto *source = ProviderScope::find<SafetyBrandSource>(this)) {
        // Listening starts before the load, so that a change reported during it is not missed. The
        // direct showBrands() call after it picks up names that are already there.
        m_brands = source->listen(this, [this] { showBrands(); });
        source->load(this);
        showBrands();
    }
}

// Leaves exactly one of m_brandBox and m_brandField in place, which save() relies on. The list is
// used when there are names and nothing has been typed, the text field otherwise.
void MyCylindersSection::showBrands()
{
    m_brandNames.clear();
    if (auto *source = ProviderScope::find<SafetyBrandSource>(this)) {
        const bool nepali = isNepali(this);
        // Brands that are not loaded yet count as none, which leads to the text field. A brand
        // without a Nepali name is shown by its default name.
        for (const CylinderBrandName &brand : source->loaded(this).value_or(
                 std::vector<CylinderBrandName>{}))
            m_brandNames.push_back(nepali && !brand.nameNe.isEmpty() ? brand.nameNe : brand.name);
    }
    // A brand the customer has typed stays in its field when the list arrives meanwhile.
    const bool typed = m_brandField && !m_brandField->text().trimmed().isEmpty();
    const bool list = !m_brandNames.empty() && !typed;
    if (list) {
        if (m_brandField) {
            delete m_brandField;
            m_brandField = nullptr;
        }
        if (!m_brandBox) {
            m_brandBox = new QComboBox;
            m_brandSlot->addWidget(m_brandBox);
        }
        // Refilling the box loses the selection, so the chosen name is looked up again afterwards.
        // If it is no longer among the items, findText() gives -1 and max turns that into 0, the
        // first brand.
        const QString chosen = m_brandBox->currentText();
        m_brandBox->clear();
        for (const QString &name : m_brandNames)
            m_brandBox->addItem(name);
        m_brandBox->setCurrentIndex(std::max(0, m_brandBox->findText(chosen)));
        return;
    }
    // A list with no names left gives way to the text field made below.
    if (m_brandBox && m_brandNames.empty()) {
        delete m_brandBox;
        m_brandBox = nullptr;
    }
    if (!m_brandField && !m_brandBox) {
        m_brandField = new CusTextForm({.textColor = ColorRole::textPrimary});
        followLanguage(m_brandField, [field = m_brandField] {
            field->setHint(l10n::myCylinderBrandPlaceholder(field));
        });
        m_brandSlot->addWidget(m_brandField);
    }
}

// When there are no cylinders, the one widget found is the text for the empty list, not a
// CylinderRow.
QList<QWidget *> MyCylindersSection::rows() const
{
    QList<QWidget *> found;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (QWidget *row = m_rows->itemAt(i)->widget())
            found << row;
    }
    return found;
}

void MyCylindersSection::showRows()
{
    // A row's own remove button leads here through removeAt(), so the rows taken out must not be
    // destroyed before that press has returned.
    retireLayoutItems(m_rows);
    if (m_cylinders.empty()) {
        m_rows->addWidget(new KitText(
            {.key = &l10n::myCylindersEmpty,
             .style = TextLook{TextStyleName::smRegular, ColorRole::textMuted}}));
        return;
    }
    // The date is read once, so all rows are judged against the same day even if midnight passes
    // meanwhile.
    const QDate today = deviceToday();
    // The captured index holds only for the current list, which is why each change to m_cylinders
    // has to be followed by a rebuild.
    for (size_t i = 0; i < m_cylinders.size(); ++i)
        m_rows->addWidget(new CylinderRow(m_cylinders[i], today, [this, i] { removeAt(qsizetype(i)); }));
}

void MyCylindersSection::save()
{
    const QString year = m_yearField->text().trimmed();
    // A one-digit year would read as a year of the wrong decade.
    if (year.size() != kStampYearDigits) {
        m_yearField->setMarkedInvalid(true);
        return;
    }
    const QString brand = m_brandBox ? m_brandBox->currentText() : m_brandField->text().trimmed();
    QString nickname = m_nicknameField->text().trimmed();
    // An empty nickname takes the brand's name, so the test below stops only when both were left
    // empty. A nickname alone is enough to save.
    if (nickname.isEmpty())
        nickname = brand;
    if (brand.isEmpty() && nickname.isEmpty())
        return;
    const QString quarter = m_quarterBox->currentData().toString();
    const MyCylinderRepository repository(m_storage);
    repository.add({.brandName = brand, .nickname = nickname, .quarter = quarter, .year = year});
    m_cylinders = repository.list();
    // The field must be emptied before showBrands() runs: typed text keeps the list away, and
    // names that arrived during typing can take over only now.
    if (m_brandField)
        m_brandField->setText(QString());
    if (m_brandBox)
        m_brandBox->setCurrentIndex(0);
    m_nicknameField->setText(QString());
    m_quarterBox->setCurrentIndex(0);
    m_yearField->setText(currentYearDigits());
    m_form->hide();
    showBrands();
    showRows();
}

// The index is a position in the stored list as last read, which is what the rows hand over.
void MyCylindersSection::removeAt(qsizetype index)
{
    const MyCylinderRepository repository(m_storage);
    repository.removeAt(index);
    m_cylinders = repository.list();
    showRows();
}

}  // namespace vorna
