/*
 * Shows the platform configuration as one form and saves the edits made in it. buildForm creates
 * the widgets once and records each text field in m_fields, the list that filling, checking and
 * saving all walk. Every cubit state goes through show, which refills the form only when the
 * document's generation changes, so typed text survives other state changes. submit writes the
 * form into a copy of the document, lets the cubit merge it, asks about conflicts and sends the
 * result. The maintenance switch is kept outside m_fields and handled separately at each of these
 * steps.
 */
#include "admin_config_page.h"

#include "admin_config_texts.h"
#include "widget/admin_config_conflict_sheet.h"
#include "widget/leave_unsaved_question.h"

#include "features/admin/api/admin_platform_routes.h"
#include "features/admin/presentation/cubit/admin_config_cubit.h"

#include "core/bloc/owner.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

using Kind = AdminConfigField::Kind;

constexpr int kConfigPagePadding = Spacing::s16;
const QString kSurveyHintLink = QStringLiteral("https://forms.gle/your-form");

// Numbers in the billing section are days of a month and must lie in 1 to 31; other numbers only
// have to be zero or more.
bool isDay(const AdminConfigField &field)
{
    return field.kind == Kind::number && field.section == AdminPlatformConfigModel::kBilling;
}

// Of the version fields only the one keyed storeUrl is a link; the others are free text.
bool isLink(const AdminConfigField &field)
{
    return field.kind == Kind::socialLink || field.kind == Kind::surveyUrl ||
           (field.kind == Kind::version && field.key == u"storeUrl");
}

// The error of a field's text, or none when it may be saved.
std::optional<QString> configFieldError(const QWidget *context, const AdminConfigField &field,
                                        const QString &text)
{
    const QString trimmed = text.trimmed();
    if (field.kind == Kind::number) {
        // The conversion reports failure for empty text, for "1.5" and for a number too large for
        // 64 bits, so all of these count as wrong and not as 0.
        bool whole = false;
        const qint64 value = trimmed.toLongLong(&whole);
        // For a day "1" and "31" pass, while "0", "32" and an empty text give the range error.
        if (isDay(field) && (!whole || value < 1 || value > 31))
            return l10n::adminConfigDayRangeErr(context);
        if (!isDay(field) && (!whole || value < 0))
            return l10n::adminConfigNumberErr(context);
    }
    // An empty link is allowed, which lets an administrator remove one. The comparison is case
    // sensitive, so a prefix typed in capitals is refused.
    if (isLink(field) && !trimmed.isEmpty() && !trimmed.startsWith(u"https://"))
        return l10n::adminConfigHttpsErr(context);
    // Titles and the version fields that are not links end here without a check.
    return std::nullopt;
}

// The order of the tests matters: the survey link also counts as a link, and the store link is
// also a version field, so the narrower case has to come first.
QString configFieldHint(const AdminConfigField &field)
{
    if (field.kind == Kind::surveyUrl)
        return kSurveyHintLink;
    if (isLink(field))
        return QStringLiteral("https://");
    if (field.kind == Kind::version)
        return QStringLiteral("2.0.7");
    return {};
}

SectionLabel *configHeader(TextKey key)
{
    return new SectionLabel(std::move(key));
}

KitText *configNote(TextKey key)
{
    return new KitText(
        {.key = std::move(key), .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
}

}  // namespace

AdminConfigPage::AdminConfigPage(std::unique_ptr<AdminConfigCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
{
    auto *appBar = new VornaAppBar(TextKey(&l10n::adminConfigTitle), this);
    // buildForm runs here and creates the save button, the error text and the saved mark, all of
    // which show uses; it must therefore come before the subscription and the first show below.
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { m_cubit->load(); },
                                 .child = VornaScaffold::scrollingBody(buildForm())});
    auto *frame = new VornaScaffold({.appBar = appBar, .body = m_state}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Going back runs leave instead of closing the page directly, which gives it the chance to ask
    // about unsaved changes.
    VornaNavigator::guardBack(this, [this] { launch(leave()); });
    m_subscription = m_cubit->listen([this](const AdminConfigState &state) { show(state); });
    // Draws the state the cubit already holds, without waiting for the next change.
    show(m_cubit->state());
}

AdminConfigPage::~AdminConfigPage()
{
    // The listener is dropped before the cubit closes, so nothing emitted while closing can call
    // show on a page that is being destroyed.
    m_subscription = {};
    m_cubit->close();
}

// Returns null when no text field has this id; the maintenance switch is not found here, as it is
// not in m_fields.
CusTextForm *AdminConfigPage::field(const QString &id) const
{
    for (const FormField &entry : m_fields) {
        if (entry.field.id() == id)
            return entry.form;
    }
    return nullptr;
}

CusTextForm *AdminConfigPage::addField(const AdminConfigField &field, QWidget *parent)
{
    const bool number = field.kind == Kind::number;
    auto *form = new CusTextForm(
        {.hint = configFieldHint(field),
         .keyboardType = number ? KeyboardType::number : KeyboardType::text,
         .onChanged =
             [this](const QString &) {
                 // Setting a text from code may report a change too; while fill runs, such a
                 // change must not count as the user's.
                 if (!m_filling)
                     m_unsaved = true;
             },
         .validator = [this, field](const QString &text) -> std::optional<QString> {
             // Text equal to what fill stored passes unchecked: a stored day of 0 stays
             // acceptable, but changing it to 40 gives the range error.
             if (text.trimmed() == m_filled[field.id()])
                 return std::nullopt;
             return configFieldError(this, field, text);
         },
         .textColor = ColorRole::textPrimary},
        parent);
    followLanguage(form, [form, field] { form->setLabel(adminConfigFieldLabel(form, field)); });
    // A field missing from this list would be neither filled, checked nor saved.
    m_fields.push_back({field, form});
    return form;
}

QWidget *AdminConfigPage::buildForm()
{
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kConfigPagePadding, kConfigPagePadding, kConfigPagePadding,
                               kConfigPagePadding);
    column->setSpacing(Spacing::s12);
    const std::vector<AdminConfigField> &fields = AdminConfigField::all();
    // Adds the fields the predicate accepts, in the order of AdminConfigField::all(). A field that
    // no call below picks does not appear in the form.
    const auto addAll = [&](auto pick) {
        for (const AdminConfigField &field : fields) {
            if (pick(field))
                column->addWidget(addField(field, content));
        }
    };
    column->addWidget(configHeader(&l10n::adminConfigBillingHeader));
    addAll([](const AdminConfigField &f) { return isDay(f); });
    column->addWidget(configHeader(&l10n::adminConfigLoyaltyHeader));
    addAll([](const AdminConfigField &f) { return f.kind == Kind::number && !isDay(f); });
    column->addWidget(configHeader(&l10n::adminConfigSocialHeader));
    column->addWidget(configNote(&l10n::adminConfigSocialHint));
    addAll([](const AdminConfigField &f) { return f.kind == Kind::socialLink; });
    column->addWidget(configHeader(&l10n::adminConfigSurveyHeader));
    column->addWidget(configNote(&l10n::adminConfigSurveyHint));
    addAll([](const AdminConfigField &f) { return f.kind == Kind::surveyUrl; });
    // Built by hand because its hint is the translated default title, which has to follow the
    // language, while configFieldHint gives fixed text only.
    CusTextForm *title = addField(AdminConfigField{.kind = Kind::surveyTitle}, content);
    followLanguage(title, [title] { title->setHint(l10n::surveyTileDefault(title)); });
    column->addWidget(title);
    m_layout = new CusButton({.labelKey = &l10n::adminMoreLayoutTitle,
                              .glyph = VornaIcon{QStringLiteral("reorder")},
                              .variant = CusButtonVariant::secondary,
                              .onPressed =
                                  [this] {
                                      if (VornaNavigator *navigator = VornaNavigator::of(this))
                                          launch(navigator->push(kAdminMoreLayoutRoute));
                                  }},
                             content);
    column->addWidget(m_layout);
    column->addWidget(configHeader(&l10n::adminConfigAppUpdatesHeader));
    column->addWidget(configNote(&l10n::adminConfigAppUpdatesHint));
    // Each platform gets its name as a heading, followed by its own version fields.
    for (const QString &platform : AdminPlatformConfigModel::platforms()) {
        column->addWidget(new KitText(
            {.text = adminPlatformLabel(platform),
             .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}},
            content));
        addAll([&platform](const AdminConfigField &f) {
            return f.kind == Kind::version && f.platform == platform;
        });
    }
    auto *maintenanceRow = new QHBoxLayout;
    maintenanceRow->addWidget(
        new KitText({.key = &l10n::adminConfigMaintenanceModeLbl,
                     .style = TextLook{TextStyleName::mdMedium, ColorRole::textPrimary}},
                    content),
        1);
    // Has no entry in m_fields, so m_maintenanceOn carries its value: the handler and fill set it,
    // and submit writes it into the document.
    m_maintenance = new CusAdaptiveSwitch(
        false,
        [this](bool on) {
            m_maintenanceOn = on;
            if (!m_filling)
                m_unsaved = true;
        },
        false, content);
    followLanguage(m_maintenance, [toggle = m_maintenance] {
        toggle->setAccessibleName(l10n::adminConfigMaintenanceModeLbl(toggle));
    });
    maintenanceRow->addWidget(m_maintenance);
    column->addLayout(maintenanceRow);
    m_error = new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::danger}}, content);
    m_error->hide();
    column->addWidget(m_error);
    auto *saveRow = new QHBoxLayout;
    m_save = new CusButton({.labelKey = &l10n::adminRewardVideoSaveBtn,
                            .onPressed = [this] { launch(submit()); }},
                           content);
    saveRow->addWidget(m_save, 1);
    m_saved = new KitGlyph(VornaIcon{QStringLiteral("check_circle")}, IconSize::s24,
                           ColorRole::primary, content);
    m_saved->hide();
    saveRow->addWidget(m_saved);
    column->addLayout(saveRow);
    column->addStretch(1);
    return content;
}

void AdminConfigPage::show(const AdminConfigState &state)
{
    using Status = AdminConfigState::Status;
    const bool loading = state.status == Status::initial || state.status == Status::loading;
    m_state->setLoading(loading);
    m_state->setError(state.status == Status::error
                          ? std::optional<QString>(messageCode(state.errorCode, this))
                          : std::nullopt);
    // Past this point a document is needed. While loading or after a failed load, the form keeps
    // its contents behind the read state.
    if (state.status != Status::loaded)
        return;
    // The same generation again means the document has not been replaced, so typed text stays. The
    // counter here starts at 0, so the first document must carry a different number to be filled
    // in.
    if (state.documentGeneration != m_filledGeneration) {
        m_filledGeneration = state.documentGeneration;
        fill();
    }
    CusButton::Args save = m_save->args();
    // Stays busy through the whole write, including the time when its outcome is still being
    // checked.
    save.busy = state.saving || state.phase != WritePhase::idle;
    m_save->setArgs(std::move(save));
    m_saved->setVisible(state.justSaved);
    // The checking message takes precedence over an error code; with neither, the text is empty
    // and its line is hidden.
    const QString error = state.phase == WritePhase::checking
                              ? l10n::writeChecking(this)
                              : (state.errorCode.isEmpty() ? QString()
                                                           : messageCode(state.errorCode, this));
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
}

void AdminConfigPage::fill()
{
    // Dereferenced without a check, so fill may run only once a document is there; show calls it
    // only in the loaded state.
    const AdminPlatformConfigModel &document = *m_cubit->state().document;
    // Covers the texts and the switch alike: their change handlers leave m_unsaved alone until it
    // is lowered again.
    m_filling = true;
    for (const FormField &entry : m_fields) {
        const QString value = entry.field.valueIn(document);
        // Stored before validate runs, since the validator compares the text with this entry; a
        // late update would judge the new text against the old document.
        m_filled[entry.field.id()] = value;
        entry.form->setText(value);
        entry.form->validate();
    }
    m_maintenanceOn = document.maintenanceMode();
    m_maintenance->setValue(m_maintenanceOn);
    m_filling = false;
    m_unsaved = false;
}

// Goes through every field even after a failure, so that each wrong one is validated and can show
// its error, then moves the focus to the first of them in form order.
bool AdminConfigPage::formIsValid()
{
    bool valid = true;
    CusTextForm *first = nullptr;
    for (const FormField &entry : m_fields) {
        if (!entry.form->validate()) {
            valid = false;
            if (!first)
                first = entry.form;
        }
    }
    if (first)
        first->setFocus(Qt::OtherFocusReason);
    return valid;
}

QCoro::Task<void> AdminConfigPage::submit()
{
    const Owner owner(this);
    const AdminConfigState &state = m_cubit->state();
    // formIsValid comes last, so a press during a save neither validates the form nor moves the
    // focus.
    if (state.status != AdminConfigState::Status::loaded || state.saving || !formIsValid())
        co_return;
    // The edits go into a copy, leaving the cubit's own document unchanged for the merge.
    AdminPlatformConfigModel edited = state.document->copy();
    for (const FormField &entry : m_fields)
        entry.field.writeTo(edited, entry.form->text().trimmed());
    edited.setMaintenanceMode(m_maintenanceOn);
    QCoro::Task<std::optional<AdminConfigMerge>> preparing = m_cubit->prepareSave(std::move(edited));
    std::optional<AdminConfigMerge> merge = co_await owner.call(std::move(preparing));
    // Without a merge there is nothing to send, and the form keeps what was typed.
    if (!merge)
        co_return;
    if (!merge->conflicts.empty()) {
        const std::vector<AdminConfigConflict> conflicts = merge->conflicts;
        VornaSheetBuilder builder = [conflicts](VornaSheet &sheet) {
            return new AdminConfigConflictSheet(conflicts, sheet);
        };
        QCoro::Task<std::optional<std::vector<bool>>> asking =
            showVornaSheet<std::vector<bool>>(this, builder);
        const std::optional<std::vector<bool>> choices = co_await owner.call(std::move(asking));
        // Closing the sheet without choosing gives up the whole save, and the cubit has to be told
        // because prepareSave has already begun it.
        if (!choices) {
            m_cubit->cancelSave();
            co_return;
        }
        for (std::size_t i = 0; i < conflicts.size(); ++i) {
            // Choices match conflicts by position, so the sheet must return one for each. With
            // mine 5 and theirs 7, true writes 5 and false writes 7.
            const AdminConfigConflict &conflict = conflicts[i];
            conflict.field.writeTo(merge->merged, (*choices)[i] ? conflict.mine : conflict.theirs);
        }
    }
    // m_unsaved is not cleared here: that happens in fill when a new document arrives, so a failed
    // save still counts as unsaved.
    QCoro::Task<void> sending = m_cubit->send(std::move(merge->merged));
    co_await owner.call(std::move(sending));
}

QCoro::Task<void> AdminConfigPage::leave()
{
    const Owner owner(this);
    // Only unsaved changes bring up the question; staying ends here, and otherwise the page is
    // popped.
    if (m_unsaved) {
        QCoro::Task<bool> asking = askLeaveUnsaved(this);
        const bool leaving = co_await owner.call(std::move(asking));
        if (!leaving)
            co_return;
    }
    if (VornaNavigator *navigator = VornaNavigator::of(this))
        navigator->pop();
}

}  // namespace vorna
