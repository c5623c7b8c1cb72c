/*
 * Builds a page on the brand colour that asks for a name, saves it to the profile and moves on to
 * the shell route. The constructor lays the widgets out once; readTexts fills them and runs again
 * after a language change and whenever m_saving changes. Continue goes through save to runSave,
 * which checks the text, sends it, hands it to m_storeName and ends in continueToApp; Skip calls
 * continueToApp directly. m_saving is the shared guard: while a request runs it turns away a
 * second save and a Skip.
 */
#include "full_name_gate_page.h"

#include "widgets/name_gate_badge.h"

#include "features/auth/api/me_repository.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/text/cus_text_style.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kNamePageMargin = 24;
constexpr int kNamePageGap = 16;
constexpr int kNamePageMaxWidth = 480;
constexpr qreal kNameBodyOpacity = 0.8;

}  // namespace

// The texts, the field and the buttons are created with the page as parent, but adding them to the
// column's layout reparents them to content, which owns them from then on. The member pointers
// stay valid as long as content does.
FullNameGatePage::FullNameGatePage(StoreName storeName, QWidget *parent)
    : QWidget(parent)
    , m_storeName(std::move(storeName))
    , m_title(new KitText({}, this))
    , m_body(new KitText({}, this))
    , m_label(new KitText({}, this))
    , m_field(new CusTextForm({.keyboardType = KeyboardType::text,
                               .onChanged = [this](const QString &) { setError({}); },
                               .ground = ColorRole::primary},
                              this))
    , m_errorText(new KitText({}, this))
    , m_continue(new CusButton({}, this))
    , m_skip(new CusButton({}, this))
{
    auto *content = new QWidget;
    content->setMaximumWidth(kNamePageMaxWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kNamePageMargin, kNamePageMargin, kNamePageMargin, kNamePageMargin);
    column->setSpacing(kNamePageGap);
    // This stretch and the equal one at the end centre the column vertically when the page is
    // higher than its content.
    column->addStretch(1);
    column->addWidget(new NameGateBadge(this), 0, Qt::AlignHCenter);
    for (KitText *text : {m_title, m_body, m_label, m_errorText}) {
        // The texts wrap: they may grow past the one line of their size hint.
        text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    column->addWidget(m_title);
    column->addWidget(m_body);
    column->addSpacing(kNamePageGap / 2);
    column->addWidget(m_label);
    column->addWidget(m_field);
    column->addWidget(m_errorText);
    column->addWidget(m_continue);
    column->addWidget(m_skip, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // Hidden by hand at the start: m_error is already empty, so a setError with an empty text
    // would return early and leave the label showing.
    m_errorText->hide();

    QWidget *body = VornaScaffold::scrollingBody(content);
    // The brand colour of the frame shows through the scrolling column.
    content->setAutoFillBackground(false);
    auto *frame = new VornaScaffold({.body = body, .backgroundColor = ColorRole::primary}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    setTabOrder(m_field, m_continue);
    setTabOrder(m_continue, m_skip);
    readTexts();
}

void FullNameGatePage::readTexts()
{
    m_title->setArgs({.text = l10n::fullNameGateTitle(this),
                      .style = TextLook{TextStyleName::xl_1Semibold, ColorRole::accent},
                      .alignment = Qt::AlignHCenter});
    m_body->setArgs(
        {.text = l10n::fullNameGateBody(this),
         .style =
             [](const VornaTheme &theme) {
                 // The white at 0.8 opacity is first composed over the primary colour, so
                 // readableOn is given the colour that results on this ground and not a
                 // translucent one.
                 return mdRegular(readableOn(
                     composeOver(withOpacity(VornaColors::white, kNameBodyOpacity), theme.primary),
                     theme.primary, theme.textContrast));
             },
         .alignment = Qt::AlignHCenter});
    m_label->setArgs({.text = l10n::profNameLbl(this).toUpper(),
                      .style = [](const VornaTheme &) { return xsSemibold(VornaColors::white); },
                      .letterSpacing = 1});
    m_field->setHint(l10n::fullNameGatePlaceholder(this));
    m_errorText->setArgs({.text = m_error, .style = [](const VornaTheme &theme) {
                              return smMedium(
                                  readableOn(theme.danger, theme.primary, theme.textContrast));
                          }});
    // setArgs takes the value of m_saving as it is now, so each change of the flag has to be
    // followed by readTexts or the buttons keep their old look.
    m_continue->setArgs({.label = l10n::fullNameGateContinueBtn(this),
                         .variant = CusButtonVariant::primary,
                         .busy = m_saving,
                         .onPressed = [this] { save(); }});
    m_skip->setArgs({.label = l10n::skip(this),
                     .variant = CusButtonVariant::link,
                     .disabled = m_saving,
                     .onPressed = [this] { continueToApp(); },
                     .color = ColorRole::white,
                     .ground = ColorRole::primary});
}

// Keeps m_error, the label's text and its visibility in step; an empty text hides the label, so it
// takes no room in the column.
void FullNameGatePage::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    m_errorText->setText(error);
    m_errorText->setVisible(!error.isEmpty());
}

void FullNameGatePage::save()
{
    if (m_saving)
        return;
    launch(runSave());
}

// An input of spaces only trims to nothing, shows the short-name message and sends no request; "
// Mina " is sent and stored as "Mina".
QCoro::Task<void> FullNameGatePage::runSave()
{
    const Owner owner(this);
    const QString name = m_field->text().trimmed();
    if (name.isEmpty()) {
        setError(l10n::nameShortMsg(this));
        co_return;
    }
    // Set before the first co_await, so a press that comes while the request runs finds the flag
    // in save.
    m_saving = true;
    setError({});
    readTexts();
    const MeRepository repository = MeRepository().ownedBy(owner);
    QCoro::Task<void> saving = repository.updateProfile(name);
    const Outcome<void> saved = co_await owner.attempt(std::move(saving));
    // Cleared before the outcome is looked at: after a failure both buttons must work again, and
    // after a success continueToApp would return at once if the flag were still set.
    m_saving = false;
    readTexts();
    if (!saved) {
        setError(l10n::profSaveErr(this));
        co_return;
    }
    // The callback may be empty, and calling an empty std::function throws. It runs before the
    // navigation, while this page is still the one to pass on.
    if (m_storeName)
        m_storeName(this, name);
    continueToApp();
}

void FullNameGatePage::continueToApp()
{
    if (m_saving)
        return;
    if (VornaNavigator *navigator = VornaNavigator::of(this))
        navigator->go(kNavBottomRoute, 0);
}

void FullNameGatePage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

void FullNameGatePage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VornaTheme::of(this).primary);
}

}  // namespace vorna
