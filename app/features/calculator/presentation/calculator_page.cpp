/*
 * Builds the calculator page: a row of mode segments over four cards, of which setMode shows one.
 * Pad keys and the keyboard both go through press, which changes m_engine and then copies its text
 * to the display. In the money cards a text change calls showResults, and each result row computes
 * its value anew through moneyResult from the card's fields. The arrays of segments, cards, fields
 * and results are indexed by the Mode value, so the order of that enum matters throughout.
 */
#include "calculator_page.h"

#include "widgets/calc_widgets.h"

#include "core/format/format_to_locale.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vorna {

namespace {

const QString kCalcDash = QString(QChar(0x2014));
constexpr qreal kCalcLabelSpacing = 0.6;

std::optional<double> readField(const CusTextForm *field)
{
    return CalculatorEngine::readNumber(field->text());
}

// The result of a money mode on the page's fields: the rupee amount, or "—".
QString moneyResult(const QWidget *context, CalculatorPage::Mode mode,
                    const std::vector<CusTextForm *> &fields)
{
    // Stays empty for the normal mode and for unusable input; both then end as the dash.
    std::optional<double> value;
    switch (mode) {
    case CalculatorPage::Mode::emi:
        // The indexes follow the order in which buildMoneyCard adds the fields: principal, yearly
        // rate, months.
        value = money_calc::emi(readField(fields[0]), readField(fields[1]), readField(fields[2]));
        break;
    case CalculatorPage::Mode::tax:
        value = money_calc::tax(readField(fields[0]), readField(fields[1]));
        break;
    case CalculatorPage::Mode::interest:
        value = money_calc::simpleInterest(readField(fields[0]), readField(fields[1]),
                                           readField(fields[2]));
        break;
    case CalculatorPage::Mode::normal:
        break;
    }
    const std::optional<QString> amount = value ? money_calc::roundedAmount(*value) : std::nullopt;
    return amount ? npr(context, *amount) : kCalcDash;
}

}  // namespace

// Builds the segments, then the cards, then the frame around them. The page takes strong focus so
// that keyPressEvent receives typing after a click or a Tab.
CalculatorPage::CalculatorPage(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s24);
    column->setSpacing(Spacing::s16);

    auto *switcher = new QHBoxLayout;
    switcher->setSpacing(Spacing::s8);
    // In the order of Mode, because the loop turns the index into the mode each segment selects.
    const TextKey labels[] = {&l10n::calcModeNormal, &l10n::calcModeEmi, &l10n::calcModeTax,
                              &l10n::calcModeInterest};
    for (int index = 0; index < 4; ++index) {
        const Mode mode = Mode(index);
        m_segments[index] = new CalcModeSegment(labels[index], [this, mode] { setMode(mode); });
        switcher->addWidget(m_segments[index], 1);
    }
    column->addLayout(switcher);

    // Only the current mode's card shows and takes room; the others keep their state.
    m_cards[0] = buildPad();
    for (Mode mode : {Mode::emi, Mode::tax, Mode::interest})
        m_cards[int(mode)] = buildMoneyCard(mode);
    for (QWidget *card : m_cards)
        column->addWidget(card);
    // Takes up the spare height, so a short card stays at the top.
    column->addStretch(1);

    auto *frame = new VornaScaffold({.appBar = new VornaAppBar(TextKey(&l10n::calculator)),
                                     .body = VornaScaffold::scrollingBody(content)},
                                    this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Comes last because setMode touches every segment, every card and the display, which must
    // exist by then.
    setMode(Mode::normal);
}

// Lays the keys out on five rows and four columns: C, ⌫, % and ÷ on top, the digits below, the
// operators down the right side, and a 0 two columns wide in the bottom row.
QWidget *CalculatorPage::buildPad()
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    m_display = new CalcDisplay;
    card->boxLayout()->addWidget(m_display);
    card->boxLayout()->addSpacing(Spacing::s8);
    auto *grid = new QGridLayout;
    grid->setSpacing(Spacing::s8);
    // Each key stores its own copy of tap, wrapped in press so that the display follows the engine
    // after every tap.
    const auto add = [&](const QString &label, CalcKeyKind kind, std::function<void()> tap, int row,
                         int columnAt, int span = 1) {
        auto *key = new CalcKey(label, kind, [this, tap] { press(tap); });
        m_keys.push_back(key);
        grid->addWidget(key, row, columnAt, 1, span);
    };
    // The key callbacks capture this by reference, which binds them to the member m_engine and not
    // to a local, so they stay valid after buildPad returns and share their state with the
    // keyboard.
    CalculatorEngine &engine = m_engine;
    add(
        QStringLiteral("C"), CalcKeyKind::function, [&engine] { engine.tapClear(); }, 0, 0);
    add(
        QStringLiteral("⌫"), CalcKeyKind::function, [&engine] { engine.tapBackspace(); }, 0, 1);
    add(
        QStringLiteral("%"), CalcKeyKind::function, [&engine] { engine.tapPercent(); }, 0, 2);
    const QString operators[] = {CalculatorEngine::kDivide, CalculatorEngine::kTimes,
                                 CalculatorEngine::kMinus, CalculatorEngine::kPlus};
    for (int row = 0; row < 4; ++row) {
        const QString op = operators[row];
        add(
            op, CalcKeyKind::function, [&engine, op] { engine.tapOperator(op); }, row, 3);
    }
    for (int digit = 1; digit <= 9; ++digit) {
        // Counts rows from the bottom, as on a phone turned upside down: 1 lands in row 3, column
        // 0; 5 in row 2, column 1; 9 in row 1, column 2.
        const int row = 3 - (digit - 1) / 3;
        add(
            QString::number(digit), CalcKeyKind::digit,
            [&engine, digit] { engine.tapDigit(digit); }, row, (digit - 1) % 3);
    }
    add(
        QStringLiteral("0"), CalcKeyKind::digit, [&engine] { engine.tapDigit(0); }, 4, 0, 2);
    add(
        QStringLiteral("."), CalcKeyKind::digit, [&engine] { engine.tapDot(); }, 4, 2);
    add(
        QStringLiteral("="), CalcKeyKind::equals, [&engine] { engine.tapEquals(); }, 4, 3);
    for (int columnAt = 0; columnAt < 4; ++columnAt)
        grid->setColumnStretch(columnAt, 1);
    card->boxLayout()->addLayout(grid);
    return card;
}

// Builds one card of labelled fields with a result row under them, and records the fields and the
// row under the mode's index. The constructor calls it for the three money modes; the normal case
// only completes the switch.
QWidget *CalculatorPage::buildMoneyCard(Mode mode)
{
    std::vector<TextKey> labels;
    TextKey result;
    switch (mode) {
    case Mode::emi:
        labels = {&l10n::calcPrincipal, &l10n::calcRate, &l10n::calcTenure};
        result = &l10n::calcEmiResult;
        break;
    case Mode::tax:
        labels = {&l10n::calcIncome, &l10n::calcRate};
        result = &l10n::calcTaxResult;
        break;
    case Mode::interest:
    case Mode::normal:
        labels = {&l10n::calcPrincipal, &l10n::calcRate, &l10n::calcYears};
        result = &l10n::calcInterestResult;
        break;
    }
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    QBoxLayout *column = card->boxLayout();
    column->setSpacing(Spacing::s8);
    for (const TextKey &label : labels) {
        column->addWidget(
            new KitText({.key = [label](const QWidget *context) -> QString {
                             // The label is read when the text is needed, not here, and a missing
                             // text shows as empty.
                             return label.read(context).value_or(QString()).toUpper();
                         },
                         .style = TextLook{TextStyleName::xsSemibold, ColorRole::textSecondary},
                         .letterSpacing = kCalcLabelSpacing}));
        auto *field = new CusTextForm({.keyboardType = KeyboardType::number});
        field->setTextColor(ColorRole::textPrimary);
        // Every change of the text, typed or set, shows the result again.
        if (auto *line = field->findChild<QLineEdit *>())
            connect(line, &QLineEdit::textChanged, this, [this] { showResults(); });
        column->addWidget(field);
        // The order of insertion is the order of arguments in moneyResult.
        m_fields[int(mode)].push_back(field);
        column->addSpacing(Spacing::s4);
    }
    column->addWidget(new KitDivider());
    // Refers to the member array's element, whose address is fixed for the page's life, so the
    // result callback below can keep the reference and see the fields as they are when it runs.
    const std::vector<CusTextForm *> &fields = m_fields[int(mode)];
    m_results[int(mode)] =
        new CalcResultRow(result, [mode, &fields](const QWidget *context) -> QString {
            return moneyResult(context, mode, fields);
        });
    column->addWidget(m_results[int(mode)]);
    return card;
}

// Does not return early for an unchanged mode: the constructor's first call passes the default
// mode and still has to hide the three other cards.
void CalculatorPage::setMode(Mode mode)
{
    m_mode = mode;
    for (int index = 0; index < 4; ++index)
        m_segments[index]->setCurrent(index == int(mode));
    for (int index = 0; index < 4; ++index)
        m_cards[index]->setVisible(index == int(mode));
    m_display->setText(m_engine.displayText());
}

// Compares the label exactly, so the operators are found by their typographic signs: "−" finds the
// minus key, the keyboard's "-" does not.
CalcKey *CalculatorPage::key(const QString &label) const
{
    for (CalcKey *candidate : m_keys) {
        if (candidate->label() == label)
            return candidate;
    }
    return nullptr;
}

QString CalculatorPage::resultText(Mode mode) const
{
    // The normal mode has no result row, so its entry stays null and the text is empty.
    const CalcResultRow *result = m_results[int(mode)];
    return result ? result->value() : QString();
}

// The one path for pad and keyboard input. The tap runs first, since the display copies the text
// the engine holds afterwards.
void CalculatorPage::press(const std::function<void()> &tap)
{
    tap();
    m_display->setText(m_engine.displayText());
}

void CalculatorPage::showResults()
{
    for (CalcResultRow *result : m_results) {
        // The normal mode's entry is always null, and those of cards not yet built are null while
        // the constructor runs.
        if (result)
            result->refresh();
    }
}

// Translates typed characters and keys into the same engine calls as the pad. What it does not use
// goes to QWidget, which leaves the event for the parent.
void CalculatorPage::keyPressEvent(QKeyEvent *event)
{
    if (m_mode != Mode::normal)
        return QWidget::keyPressEvent(event);
    const QString text = event->text();
    // isDigit also accepts the digits of other scripts; the limit of 128 keeps this to 0 to 9.
    if (text.size() == 1 && text[0].isDigit() && text[0].unicode() < 128) {
        const int digit = text[0].digitValue();
        return press([this, digit] { m_engine.tapDigit(digit); });
    }
    // Maps the ASCII characters to the engine's own signs, because apply returns its second
    // operand for a sign it does not know.
    const QHash<QString, QString> operators = {{QStringLiteral("+"), CalculatorEngine::kPlus},
                                               {QStringLiteral("-"), CalculatorEngine::kMinus},
                                               {QStringLiteral("*"), CalculatorEngine::kTimes},
                                               {QStringLiteral("/"), CalculatorEngine::kDivide}};
    if (const auto op = operators.find(text); op != operators.end()) {
        const QString sign = *op;
        return press([this, sign] { m_engine.tapOperator(sign); });
    }
    if (text == QLatin1String("."))
        return press([this] { m_engine.tapDot(); });
    // These keys are matched by code because they produce no printable text; Key_Enter is the one
    // on the numeric keypad.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return press([this] { m_engine.tapEquals(); });
    case Qt::Key_Backspace:
        return press([this] { m_engine.tapBackspace(); });
    case Qt::Key_Escape:
        return press([this] { m_engine.tapClear(); });
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace vorna
