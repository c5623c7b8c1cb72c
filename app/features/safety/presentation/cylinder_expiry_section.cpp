/*
 * Reads a gas cylinder's test stamp from three single-character boxes and shows the date it stands
 * for. Typing moves the focus forward through the boxes and Backspace in an empty one moves it
 * back. check() joins the characters, has the domain parser read them and leaves the outcome in
 * m_result and m_error. showResult() builds the visible texts from those two fields alone, so they
 * must be set before it is called.
 */
#include "cylinder_expiry_section.h"

#include "features/safety/domain/cylinder_expiry.h"

#include "core/frame/flow_row.h"
#include "core/frame/image_builder.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QKeyEvent>
#include <QPointer>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kExpiryBoxWidth = 64;
constexpr int kExpiryImageHeight = 200;
constexpr int kExpiryImageRadius = 8;

// Focus, validator and event filter all belong to the line edit inside the form field, not to the
// field itself. Callers use the pointer unchecked, so a CusTextForm must already hold its
// QLineEdit once it is constructed.
QLineEdit *editOf(CusTextForm *box)
{
    return box->findChild<QLineEdit *>();
}

}  // namespace

CylinderExpirySection::CylinderExpirySection(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s12);
    column->addWidget(new KitText(
        {.key = &l10n::safetyCylinderExpiryTitle,
         .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    auto *picture = new ImageBuilder({.asset = QStringLiteral("asset/img/cylinder_expiry_sample.jpeg"),
                                      .height = kExpiryImageHeight,
                                      .fit = ImageFit::contain,
                                      .borderRadius = kExpiryImageRadius});
    column->addWidget(picture);
    column->addWidget(new KitText(
        {.key = &l10n::safetyCylinderExpiryWhere,
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    column->addWidget(new KitText(
        {.key = &l10n::safetyCylinderExpiryPlaceholder,
         .style = TextLook{TextStyleName::xsRegular, ColorRole::textMuted}}));

    // The boxes and the dash stay together; the button goes under them when the row is too
    // narrow for both.
    auto *boxes = new QWidget;
    auto *row = new QHBoxLayout(boxes);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::s8);
    const char *hints[] = {"A", "0", "9"};
    // The index is both the place in the stamp and the focus order: 0 is the letter, 1 and 2 are
    // the year digits. check() joins the boxes in this same order.
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const bool letter = i == 0;
        m_boxes[i] = new CusTextForm({.hint = QString::fromLatin1(hints[i]),
                                      .keyboardType = letter ? KeyboardType::text : KeyboardType::number,
                                      .textColor = ColorRole::textPrimary,
                                      .maxLength = 1,
                                      .digitsOnly = !letter,
                                      .alignment = Qt::AlignHCenter});
        m_boxes[i]->setFixedWidth(kExpiryBoxWidth);
        QLineEdit *edit = editOf(m_boxes[i]);
        // Small letters are let through as well, because check() turns the letter into a capital
        // before parsing. The edit is the validator's parent and so deletes it.
        if (letter)
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[AaBbCcDd]")), edit));
        // Key presses reach the inner edit, so the filter sits there and eventFilter() compares
        // against that same object.
        edit->installEventFilter(this);
        // textEdited reports only the user's own edits, so text set from code does not move the
        // focus. Emptying a box leaves the focus where it is, and the last box has no next one to
        // go to.
        connect(edit, &QLineEdit::textEdited, this, [this, i](const QString &text) {
            if (!text.isEmpty() && i + 1 < m_boxes.size())
                editOf(m_boxes[i + 1])->setFocus();
        });
        row->addWidget(m_boxes[i]);
        if (letter) {
            auto *dash = new KitText({.text = QStringLiteral("-"),
                                      .style = TextLook{TextStyleName::mdSemibold,
                                                        ColorRole::textPrimary}});
            dash->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
            row->addWidget(dash);
        }
    }
    m_check = new CusButton({.labelKey = &l10n::safetyCylinderExpiryCheck,
                             .outlined = true,
                             .onPressed = [this] { check(); }});
    auto *entry = new FlowRow(Spacing::s8);
    entry->setMiddled(true);
    entry->add(boxes);
    entry->add(m_check);
    column->addWidget(entry);

    column->addWidget(new KitText(
        {.key = &l10n::safetyCylinderExpiryResults,
         .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}}));
    // These start without content; showResult() at the end of the constructor gives them their
    // first text and visibility.
    m_date = new KitText({});
    m_verdict = new KitText({});
    m_message = new KitText({});
    column->addWidget(m_date);
    column->addWidget(m_verdict);
    column->addWidget(m_message);
    // The accessible name is stored as finished text, unlike the keyed labels above, so it has to
    // be set again for another language.
    followLanguage(this, [this] {
        for (size_t i = 0; i < m_boxes.size(); ++i)
            m_boxes[i]->setAccessibleName(l10n::safetyCylinderExpiryPlaceholder(this));
    });
    // With no result and no error yet, this shows the neutral prompt to enter a stamp.
    showResult();
}

// The filter runs before the edit handles the key, so an empty box here was empty before the
// press. With "A", "1" and an empty third box, the first Backspace only moves to the "1" and the
// second one deletes it. Returning true ends the key press there; in a box with text the edit gets
// it as usual. The loop starts at 1 because the letter box has none before it.
bool CylinderExpirySection::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace) {
        for (size_t i = 1; i < m_boxes.size(); ++i) {
            QLineEdit *edit = editOf(m_boxes[i]);
            if (watched == edit && edit->text().isEmpty()) {
                editOf(m_boxes[i - 1])->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CylinderExpirySection::check()
{
    // Focus leaves every box first, so that after a check only an incomplete stamp puts it back
    // into one.
    for (CusTextForm *box : m_boxes)
        editOf(box)->clearFocus();
    const QString letter = m_boxes[0]->text().trimmed().toUpper();
    const QString d1 = m_boxes[1]->text().trimmed();
    const QString d2 = m_boxes[2]->text().trimmed();
    const bool incomplete = letter.isEmpty() || d1.isEmpty() || d2.isEmpty();
    // The boxes "d", "2", "1" become "D-21", a form the parser reads. Missing characters are ruled
    // out first, so a half-filled stamp gets its own message and not the one for an unreadable
    // stamp.
    m_result = incomplete ? std::nullopt : tryParseExpiryDate(letter + u'-' + d1 + d2);
    // A result always clears the error, so after a check exactly one of the two is set.
    m_error = m_result       ? nullptr
              : incomplete   ? &l10n::safetyExpiryIncomplete
                             : &l10n::safetyExpiryInvalid;
    // The focus goes to the first empty box only, which is where the typing has to go on.
    if (incomplete) {
        for (CusTextForm *box : m_boxes) {
            if (box->text().trimmed().isEmpty()) {
                editOf(box)->setFocus();
                break;
            }
        }
    }
    showResult();
}

// The date and verdict are shown together or not at all, and the message takes their place when
// there is no result.
void CylinderExpirySection::showResult()
{
    m_date->setVisible(m_result.has_value());
    m_verdict->setVisible(m_result.has_value());
    m_message->setVisible(!m_result);
    if (m_result) {
        const QDate date = *m_result;
        // The date is captured by value, so the label can be built again later without reading
        // m_result, which another check may have changed.
        m_date->setArgs({.key = [date](const QWidget *context) -> QString {
                             return l10n::safetyCylinderExpiryDate(context) + QStringLiteral(": ") +
                                    date.toString(QStringLiteral("dd/MM/")) +
                                    QString::number(date.year());
                         },
                         .style = TextLook{TextStyleName::smMedium, ColorRole::textPrimary}});
        // The verdict compares against the day on which it is shown; it is worked out again only
        // by the next check.
        const bool expired = isExpiredOn(date, deviceToday());
        // The style function is kept by the text and may run later, so it holds a guarded pointer.
        // If the section is gone, the theme's plain text colour stands in for the success colour.
        const QPointer<QWidget> context(this);
        m_verdict->setArgs(
            {.key = expired ? TextKey(&l10n::safetyCylinderExpired)
                            : TextKey(&l10n::safetyCylinderNotExpired),
             .style = [context, expired](const VornaTheme &theme) {
                 return smSemibold(expired ? theme.danger
                                           : context ? successColor(context) : theme.textPrimary);
             }});
        return;
    }
    if (m_error)
        m_message->setArgs({.key = m_error, .style = TextLook{TextStyleName::smRegular, ColorRole::danger}});
    else
        m_message->setArgs({.key = &l10n::safetyCylinderExpiryEnterOrScan,
                            .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
}

}  // namespace vorna
