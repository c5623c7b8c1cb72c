/*
 * Lets the user outline an area on a map by tapping corners, tracing a line or dragging pins, and
 * place a shop pin. Taps, traces and finished drags change m_points or m_shop and then call
 * refresh(), which checks the ring again, updates the buttons and hints and redraws the map. A
 * drag in progress lives apart in m_drag and is only previewed until release. Saving and loading
 * the other outlines are coroutines that may outlast the widget, so they hold it through a
 * QPointer and test it after waiting.
 */
#include "service_area_editor.h"

#include "features/service_area/presentation/trace_overlay.h"
#include "features/service_area/presentation/trace_ring.h"

#include "core/bloc/owner.h"
#include "core/frame/flow_row.h"
#include "core/navigation/vorna_navigator.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/map/map_camera.h"
#include "core/widget/map/vorna_map.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

constexpr qreal kPanelRadius = 14;
// A press on a pin that moves less than this is a tap on the map.
constexpr qreal kDragSlop = 4;
constexpr double kOtherFillOpacity = 0.18;
constexpr double kOwnFillOpacity = 0.22;

// The page of the navigator that holds widget, or its window outside one.
QWidget *pageOf(QWidget *widget)
{
    // A page counts as a match when it is the widget itself or any ancestor of it.
    if (VornaNavigator *navigator = VornaNavigator::of(widget)) {
        for (QWidget *page : navigator->pages()) {
            if (page == widget || page->isAncestorOf(widget))
                return page;
        }
    }
    return widget->window();
}

// Lets save() return a finished task when it has nothing to send, so its caller can launch the
// result either way.
QCoro::Task<void> nothingToSave()
{
    co_return;
}

// Keeps the map and the trace overlay over the whole panel, the map's corners rounded.
class MapPanel final : public QWidget
{
public:
    explicit MapPanel(QWidget *parent = nullptr)
        : QWidget(parent)
    {}

protected:
    // There is no layout here: every direct child is stretched to the full panel on each resize,
    // which is why the map and the overlay are created with the panel as parent. The mask is cut
    // again each time because it is fixed to the old size.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(rect()), kPanelRadius, kPanelRadius);
        const QRegion mask(rounded.toFillPolygon().toPolygon());
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            child->setGeometry(rect());
            if (!qobject_cast<TraceOverlay *>(child))
                child->setMask(mask);
        }
    }
};

}  // namespace

ServiceAreaEditor::ServiceAreaEditor(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
    , m_points(m_args.ring.value_or(QList<GeoPoint>()))
    , m_shop(m_args.shop)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s8);

    auto *modes = new FlowRow(Spacing::s8);
    // The order must follow the values of Mode, since the index is cast to a Mode here and again
    // in setMode().
    const std::array<std::pair<TextKey, const char *>, 3> modeLooks{{
        {&l10n::areaModeTap, "touch_app"},
        {&l10n::areaModeDraw, "gesture"},
        {&l10n::areaModeShop, "storefront"},
    }};
    for (std::size_t i = 0; i < modeLooks.size(); ++i) {
        const Mode mode = Mode(i);
        m_modes[i] = new CusButton({.labelKey = modeLooks[i].first,
                                    .glyph = {QString::fromLatin1(modeLooks[i].second)},
                                    .variant = CusButtonVariant::toggle,
                                    .onPressed = [this, mode] { setMode(mode); },
                                    .color = ColorRole::primaryOnSurface,
                                    .checked = mode == m_mode});
        modes->add(m_modes[i]);
    }
    column->addWidget(modes);

    m_hint = new KitText({.key = &l10n::adminDealerMapHint,
                          .style = TextLook{TextStyleName::smRegular, ColorRole::textMuted}});
    column->addWidget(m_hint);
    m_othersHint = new KitText({.key = &l10n::adminDealerMapOthersHint,
                                .style = TextLook{TextStyleName::smRegular, ColorRole::textMuted}});
    column->addWidget(m_othersHint);
    m_noShop = new KitText({.key = &l10n::areaNoShopPin,
                            .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
    column->addWidget(m_noShop);

    m_panel = new MapPanel;
    m_map = new VornaMap({.initialCamera = {centre(), kInitialZoom},
                          .onTap = [this](const GeoPoint &position) { tapAt(position); },
                          .onMapCreated =
                              [this](std::shared_ptr<VornaMapController> controller) {
                                  // Until this arrives m_controller is empty and finishTrace()
                                  // ignores any trace.
                                  m_controller = std::move(controller);
                              },
                          .interactive = true,
                          .showZoomButtons = true,
                          .cachePolygonsWhilePanning = true},
                         m_panel);
    // Without tracking Qt sends moves only while a button is held, and the open hand over a pin
    // would never show.
    m_map->setMouseTracking(true);
    // Mouse events for the map now pass through mapMouse() first, which can keep them from the
    // map.
    m_map->installEventFilter(this);
    m_overlay = new TraceOverlay([this](QList<QPointF> trace) { finishTrace(std::move(trace)); }, m_panel);
    m_overlay->hide();
    column->addWidget(m_panel);

    m_crossed = new KitText({.key = &l10n::areaDrawCrossed,
                             .style = TextLook{TextStyleName::smSemibold, ColorRole::danger}});
    column->addWidget(m_crossed);

    auto *edits = new QHBoxLayout;
    edits->setSpacing(Spacing::s8);
    m_undo = new CusButton({.labelKey = &l10n::adminDealerMapUndoBtn,
                            .variant = CusButtonVariant::secondary,
                            .outlined = true,
                            .onPressed = [this] { undo(); }});
    m_clear = new CusButton({.labelKey = &l10n::adminDealerMapClearBtn,
                             .variant = CusButtonVariant::secondary,
                             .outlined = true,
                             .onPressed = [this] { clear(); }});
    edits->addWidget(m_undo, 1);
    edits->addWidget(m_clear, 1);
    column->addLayout(edits);
    m_save = new CusButton({.labelKey = &l10n::adminDealerMapSaveBtn,
                            .onPressed = [this] { launch(save()); }});
    column->addWidget(m_save);

    // Must come after all the widgets exist, as it touches the buttons, the hints and the map.
    refresh();
    if (m_args.loadOthers)
        launch(loadOthers(this, m_args.loadOthers, m_args.dealerId));
}

ServiceAreaEditor::~ServiceAreaEditor() = default;

// The plain mean of the corners, used for the first camera position. Without corners it falls back
// to the shop, then to the default centre.
GeoPoint ServiceAreaEditor::centre() const
{
    if (m_points.isEmpty())
        return m_shop.value_or(kDefaultCentre);
    double latitude = 0;
    double longitude = 0;
    for (const GeoPoint &point : m_points) {
        latitude += point.latitude();
        longitude += point.longitude();
    }
    return GeoPoint(latitude / double(m_points.size()), longitude / double(m_points.size()));
}

void ServiceAreaEditor::setMode(Mode mode)
{
    m_mode = mode;
    // Drops an unfinished drag, so the redraw below puts the pin back at its stored place.
    m_drag.reset();
    for (std::size_t i = 0; i < m_modes.size(); ++i) {
        CusButton::Args args = m_modes[i]->args();
        args.checked = Mode(i) == mode;
        m_modes[i]->setArgs(std::move(args));
    }
    // The overlay covers the map, so it is shown only while drawing and raised to lie above the
    // map.
    m_overlay->setVisible(mode == Mode::draw);
    if (mode == Mode::draw)
        m_overlay->raise();
    m_hint->setArgs({.key = mode == Mode::tap    ? TextKey(&l10n::adminDealerMapHint)
                            : mode == Mode::draw ? TextKey(&l10n::areaDrawHint)
                                                 : TextKey(&l10n::areaShopHint),
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textMuted}});
    refreshMap();
}

// Tap mode adds a corner at the end of the ring and shop mode moves the shop pin; in draw mode a
// tap does nothing. Only the last corner is compared, so an earlier spot can be used again.
void ServiceAreaEditor::tapAt(const GeoPoint &position)
{
    if (m_mode == Mode::tap) {
        // A second tap on the same spot adds no repeated corner.
        if (!m_points.isEmpty() && m_points.last() == position)
            return;
        QList<GeoPoint> points = m_points;
        points.append(position);
        setPoints(std::move(points));
    } else if (m_mode == Mode::shop) {
        m_shop = position;
        refresh();
    }
}

void ServiceAreaEditor::finishTrace(QList<QPointF> trace)
{
    // The camera is needed to turn the trace's screen points into places on the earth, so without
    // one the trace is dropped.
    const std::optional<MapCamera> &camera = m_map->camera();
    if (!m_controller || !camera)
        return;
    TracedRing traced = ringFromTrace(trace, *camera);
    if (traced.outcome == TracedRing::Outcome::nothing)
        return;
    // The corners and the draw mode stay as they were, so the user can trace again at once.
    if (traced.outcome == TracedRing::Outcome::crossed)
        return showSnack(this, l10n::areaDrawCrossed(this), SnackType::warning);
    // The trace replaces the whole ring, it does not extend it. Going back to tap mode hides the
    // overlay, so the new corners can be dragged.
    setPoints(std::move(traced.corners));
    setMode(Mode::tap);
}

void ServiceAreaEditor::movePoint(int index, const GeoPoint &position)
{
    if (index < 0 || index >= m_points.size())
        return;
    QList<GeoPoint> points = m_points;
    points[index] = position;
    setPoints(std::move(points));
}

// Removes the last corner in the list, whatever was done last: after corner 0 of four is dragged,
// it is corner 3 that goes.
void ServiceAreaEditor::undo()
{
    if (m_points.isEmpty())
        return;
    QList<GeoPoint> points = m_points;
    points.removeLast();
    setPoints(std::move(points));
}

void ServiceAreaEditor::clear()
{
    setPoints({});
}

// Adding, moving and removing corners all end here, so the ring check and the buttons never lag
// behind m_points.
void ServiceAreaEditor::setPoints(QList<GeoPoint> points)
{
    m_points = std::move(points);
    refresh();
}

QCoro::Task<void> ServiceAreaEditor::save()
{
    // m_saving stops a second press from sending the ring twice while the first save is still
    // running.
    if (m_saving || m_checked.fault != RingFault::none || !m_args.save)
        return nothingToSave();
    m_saving = true;
    refresh();
    // The stored position again is no change: only a moved pin is sent.
    const std::optional<GeoPoint> shop = m_shop == m_args.shop ? std::nullopt : m_shop;
    // The corners sent are those from the check, not m_points itself. The page is looked up now,
    // while the editor is still in the widget tree.
    return runSave(this, pageOf(this), m_args.save(m_checked.corners, shop));
}

// Takes the editor and the page as QPointers because either may be destroyed during the wait. The
// result is a count: 0 shows the plain saved message, 3 shows the one that names 3, and an empty
// value stands for a failure.
QCoro::Task<void> ServiceAreaEditor::runSave(QPointer<ServiceAreaEditor> editor,
                                             QPointer<QWidget> page, QCoro::Task<int> saving)
{
    std::optional<int> told;
    try {
        told = co_await std::move(saving);
    } catch (...) {
        told.reset();
    }
    // The page may have put a new editor in this one's place by now: it shows the message.
    QWidget *shownOn = editor ? static_cast<QWidget *>(editor.data()) : page.data();
    if (told && shownOn) {
        const QString message = *told < 1 ? l10n::adminDealerServiceAreaSavedMsg(shownOn)
                                          : l10n::adminAreaNotifiedMsg(shownOn, *told);
        // Success is told even if the editor is gone, as long as the page remains; a failure is
        // told only on the editor itself.
        showSnack(shownOn, message, SnackType::success);
    } else if (!told && editor) {
        showSnack(editor, l10n::somethingWentWrong(editor), SnackType::error);
    }
    if (editor) {
        // Cleared after success and failure alike, otherwise the save button would stay busy.
        editor->m_saving = false;
        editor->refresh();
    }
}

QCoro::Task<void> ServiceAreaEditor::loadOthers(QPointer<ServiceAreaEditor> editor, LoadOthers load,
                                                QString dealerId)
{
    QCoro::Task<std::vector<AdminServiceAreaOutline>> reading = load();
    std::vector<AdminServiceAreaOutline> outlines;
    try {
        outlines = co_await std::move(reading);
    } catch (...) {
        // The editor works without them.
        co_return;
    }
    if (!editor)
        co_return;
    // The dealer being edited is taken out by id, or its stored area would lie under the one being
    // changed.
    std::erase_if(outlines, [&dealerId](const AdminServiceAreaOutline &o) { return o.id == dealerId; });
    editor->m_others = std::move(outlines);
    editor->refresh();
}

// Brings everything shown in line with m_points, m_shop, m_others and m_saving, so call it after
// changing one of them. The ring is checked first because the save button and the crossed warning
// depend on the result.
void ServiceAreaEditor::refresh()
{
    m_checked = checkServiceAreaRing(m_points);
    // Skips setArgs() when neither flag changes, as happens with most corners added.
    const auto set = [](CusButton *button, bool disabled, bool busy) {
        CusButton::Args args = button->args();
        if (args.disabled == disabled && args.busy == busy)
            return;
        args.disabled = disabled;
        args.busy = busy;
        button->setArgs(std::move(args));
    };
    set(m_undo, m_points.isEmpty(), false);
    set(m_clear, m_points.isEmpty(), false);
    set(m_save, m_checked.fault != RingFault::none, m_saving);
    m_crossed->setVisible(m_checked.fault == RingFault::crossed);
    m_noShop->setVisible(!m_shop);
    m_othersHint->setVisible(!m_others.empty());
    refreshMap();
}

// Rebuilds the full lists of polygons and markers from the current state. Two other areas, three
// own corners and a shop give 3 polygons and 2 + 3 + 1 = 6 markers.
void ServiceAreaEditor::refreshMap()
{
    const VornaTheme &theme = VornaTheme::of(this);
    QList<GeoPoint> points = m_points;
    std::optional<GeoPoint> shop = m_shop;
    // Shows the dragged pin at its passing position in copies only; m_points and m_shop change on
    // release. An index past the end, left by corners removed during the drag, is ignored.
    if (m_drag && m_drag->moved) {
        if (m_drag->index >= 0 && m_drag->index < points.size())
            points[m_drag->index] = m_drag->position;
        else if (m_drag->index < 0)
            shop = m_drag->position;
    }
    QList<MapPolygon> polygons;
    QList<MapMarker> markers;
    polygons.reserve(qsizetype(m_others.size()) + 1);
    markers.reserve(qsizetype(m_others.size()) + points.size() + 1);
    const QColor otherStroke = theme.textSecondary;
    for (const AdminServiceAreaOutline &other : m_others) {
        const QString id = QStringLiteral("other_") + other.id;
        polygons.append({.id = id,
                         .points = other.ring,
                         .fillColor = withOpacity(otherStroke, kOtherFillOpacity),
                         .strokeColor = otherStroke,
                         .strokeWidth = 1});
        markers.append({id, other.center()});
    }
    // One or two corners show as pins alone, as they enclose no area.
    if (points.size() >= 3) {
        polygons.append({.id = QStringLiteral("service_area"),
                         .points = points,
                         .fillColor = withOpacity(theme.primary, kOwnFillOpacity),
                         .strokeColor = theme.primary,
                         .strokeWidth = 2});
    }
    for (qsizetype i = 0; i < points.size(); ++i)
        markers.append({QStringLiteral("point_%1").arg(i), points[i]});
    if (shop)
        markers.append({QStringLiteral("shop"), *shop});
    // Equal lists are not set again, so a refresh that changes nothing on the map costs it no
    // update.
    if (m_map->polygons() != polygons)
        m_map->setPolygons(std::move(polygons));
    if (m_map->markers() != markers)
        m_map->setMarkers(std::move(markers));
}

// Gives the index of the corner under the position, -1 for the shop, or none. The shop is tried
// first and the corners from last to first, the reverse of the order in which refreshMap() adds
// them. Pins of other areas are not tested, so they cannot be dragged.
std::optional<int> ServiceAreaEditor::pinAt(const QPointF &pos) const
{
    const std::optional<MapCamera> &camera = m_map->camera();
    if (!camera)
        return std::nullopt;
    // A pin stands on its point: the box above it, the one drawn last on top.
    const auto under = [&](const GeoPoint &point) {
        const QPointF at = camera->toScreen(point);
        const qreal side = VornaMap::kPinSize;
        // The point is the middle of the bottom edge: with a side of 40, a point at 100, 100 is
        // hit from x 80 to 120 and y 60 to 100.
        return QRectF(at.x() - side / 2, at.y() - side, side, side).contains(pos);
    };
    if (m_shop && under(*m_shop))
        return -1;
    for (qsizetype i = m_points.size() - 1; i >= 0; --i) {
        if (under(m_points[i]))
            return int(i);
    }
    return std::nullopt;
}

bool ServiceAreaEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_map)
        return mapMouse(event);
    // The map's height is a share of the window's, so it must follow each resize of the window.
    if (watched == m_window && event->type() == QEvent::Resize)
        fitMapHeight();
    return KitWidget::eventFilter(watched, event);
}

// Returning true keeps the event from the map, so it does not act on the same movement as a pin
// drag; false lets the map handle it as usual.
bool ServiceAreaEditor::mapMouse(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const std::optional<MapCamera> &camera = m_map->camera();
    if (!camera || m_mode == Mode::draw)
        return false;
    const QPointF pos = mouse->position();
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        const std::optional<int> pin = pinAt(pos);
        if (!pin)
            return false;
        const GeoPoint at = *pin >= 0 ? m_points[*pin] : *m_shop;
        // grab is the distance from the press to the pin's point, kept so that the pin does not
        // jump to the cursor. A point at 100, 100 pressed at 104, 90 gives -4, 10; with the cursor
        // at 124, 95 the pin stands at 120, 105.
        m_drag = Drag{.index = *pin, .grab = camera->toScreen(at) - pos, .pressedAt = pos, .position = at};
        m_map->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    if (type == QEvent::MouseMove) {
        if (!m_drag) {
            if (mouse->buttons() == Qt::NoButton) {
                if (pinAt(pos))
                    m_map->setCursor(Qt::OpenHandCursor);
                else
                    m_map->unsetCursor();
            }
            return false;
        }
        // Horizontal and vertical distance are added: 2 and 2 make 4, still a tap, while 3 and 2
        // make 5, a drag. Once set, moved stays set, so going back to the start does not turn the
        // drag into a tap.
        if ((pos - m_drag->pressedAt).manhattanLength() > kDragSlop)
            m_drag->moved = true;
        if (m_drag->moved) {
            m_drag->position = camera->latLngAt(pos + m_drag->grab);
            refreshMap();
        }
        return true;
    }
    if (!m_drag)
        return false;
    if (type == QEvent::MouseButtonDblClick)
        return true;
    // Another button let go during a drag does not end it; only the left one does.
    if (mouse->button() != Qt::LeftButton)
        return true;
    // m_drag is emptied before the move is stored, so the redraw that follows uses the stored
    // positions and not the preview.
    const Drag drag = *std::exchange(m_drag, std::nullopt);
    m_map->unsetCursor();
    if (!drag.moved)
        m_map->handleTap(camera->latLngAt(pos));
    else if (drag.index >= 0)
        movePoint(drag.index, drag.position);
    else {
        m_shop = drag.position;
        refresh();
    }
    return true;
}

void ServiceAreaEditor::appearanceChanged()
{
    KitWidget::appearanceChanged();
    refreshMap();
}

void ServiceAreaEditor::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    // The editor may be shown in a different window than before, so the resize filter moves along
    // with it and is taken off the old one.
    if (m_window != window()) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
    }
    fitMapHeight();
    // The theme in force where the editor now stands.
    refreshMap();
}

// Does nothing before the first show, when no window is known. The height is kept to at least 1
// however small the window is.
void ServiceAreaEditor::fitMapHeight()
{
    if (m_window)
        m_panel->setFixedHeight(std::max(1, int(m_window->height() * kMapShare)));
}

}  // namespace vorna
