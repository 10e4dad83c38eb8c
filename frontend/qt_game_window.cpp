#include "frontend/qt_game_window.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QActionGroup>
#include <QCursor>
#include <QDialog>
#include <QDockWidget>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "frontend/qt_gl_surface.h"
#include "frontend/qt_help_dialog.h"
#include "frontend/qt_key_map.h"
#include "frontend/qt_search_progress.h"
#include "frontend/qt_statistics_dialog.h"
#include "frontend/qt_table_dialog.h"
#include "shell/play/commands.h"

namespace {

QColor toQColor(Colour c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }

QMessageBox::Icon toQtIcon(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Exclamation: return QMessageBox::Warning;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

constexpr int kMoveListWidth = 120;  // the move list's first width, in pixels

// The first window: room for the whole status bar message and a comfortable cube, made
// smaller where the screen it opens on (in device-independent pixels, so after any scale
// factor) has less room, leaving some for the window frame.
constexpr QSize kFirstWindowSize(960, 720);
constexpr QSize kFrameAllowance(16, 48);

QSize firstWindowSize(const QScreen* screen) {
    if (!screen) return kFirstWindowSize;
    return fittedWindowSize(kFirstWindowSize, screen->availableGeometry().size(), kFrameAllowance);
}

// The status bar's message shows in at most this many lines; the tool tip has it all.
constexpr int kMessageLines = 2;

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// Shows the retained image; mouse input goes to the window.
class QtGameWindow::ImageWidget final : public QWidget {
public:
    ImageWidget(QtGameWindow& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(40, 30);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, owner_.canvas_.image());
    }
    void mousePressEvent(QMouseEvent* e) override { owner_.mouseInput(*e); }
    void mouseReleaseEvent(QMouseEvent* e) override { owner_.mouseInput(*e); }
    void mouseMoveEvent(QMouseEvent* e) override { owner_.mouseInput(*e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { owner_.mouseInput(*e); }
    void wheelEvent(QWheelEvent* e) override { owner_.mouseInput(*e); }

private:
    QtGameWindow& owner_;
};

QtGameWindow::QtGameWindow(std::span<const MenuPopup> menus, AboutTexts about, Post post)
    : post_(std::move(post)), about_(std::move(about)) {
    setWindowTitle("wgyrel");
    buildMenus(menus);

    stack_ = new QStackedWidget(this);
    image_ = new ImageWidget(*this, stack_);
    gl_ = new QtGlSurface();
    glContainer_ = QWidget::createWindowContainer(gl_, stack_);
    glContainer_->setFocusPolicy(Qt::StrongFocus);
    stack_->addWidget(image_);
    stack_->addWidget(glContainer_);
    setCentralWidget(stack_);
    stack_->installEventFilter(this);

    gl_->setInputHandler([this](QEvent& e) { mouseInput(e); });
    gl_->setExposeHandler([this] {
        if (stack_->currentWidget() == glContainer_) post_(plainMessage(MessageKind::Paint));
    });

    buildStatusBar();
    buildMoveList();
    setCommandChecked(commandNumber(Command::ToggleStatusBar), true);
    qApp->installEventFilter(this);
    resize(firstWindowSize(screen()));
    normalPosition_ = pos();
    normalSize_ = size();
}

void QtGameWindow::buildStatusBar() {
    auto add = [this](const char* name, bool permanent) {
        auto* label = new QLabel(statusBar());
        label->setObjectName(name);
        label->setContentsMargins(6, 0, 6, 0);
        if (permanent) label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        if (permanent) statusBar()->addPermanentWidget(label);
        else statusBar()->addWidget(label, 1);  // the message takes the room that is left
        return label;
    };
    statusMessage_ = add("statusMessage", false);
    // Shown only while the background build of the search tables has something to say.
    statusTables_ = add("statusTables", true);
    statusTables_->hide();
    statusMoves_ = add("statusMoves", true);
    statusTime_ = add("statusTime", true);
    statusRecord_ = add("statusRecord", true);
    statusOrient_ = add("statusOrient", true);
    statusRenderer_ = add("statusRenderer", true);
    // The ticking time keeps its place: room for the minutes and the paused mark.
    statusTime_->setMinimumWidth(statusTime_->fontMetrics().horizontalAdvance("Time 00:00.0 (paused)") + 12);
    // A long message (a saved game's path) must not widen the window: it wraps instead.
    statusMessage_->setMinimumWidth(1);
    statusMessage_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusMessage_->installEventFilter(this);
    statusBar()->setSizeGripEnabled(false);
}

// The whole message on one line where it fits, else wrapped on two; a longer one is cut
// short with an ellipsis there and shows whole in the tool tip.
void QtGameWindow::fitStatusMessage() {
    // Before the window is laid out the label has no width to fit: the resize at the first
    // show fits it, so the status bar never changes height as the window first appears.
    if (!statusMessage_->isVisible()) {
        statusMessage_->setText(statusMessageText_);
        return;
    }
    const QFontMetrics metrics(statusMessage_->font());
    const int width = statusMessage_->contentsRect().width();
    const QString& text = statusMessageText_;
    const bool oneLine = metrics.horizontalAdvance(text) <= width;
    QString shown = text;
    if (!oneLine) {
        const auto fits = [&](const QString& candidate) {
            const QRect needed = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, candidate);
            return needed.width() <= width && needed.height() <= kMessageLines * metrics.lineSpacing();
        };
        // The longest start of the text that fits, with an ellipsis after it.
        if (!fits(text)) {
            qsizetype low = 0, high = text.size();
            while (low < high) {
                const qsizetype mid = (low + high + 1) / 2;
                if (fits(text.left(mid) + QChar(0x2026))) low = mid;
                else high = mid - 1;
            }
            shown = text.left(low) + QChar(0x2026);
        }
    }
    statusMessage_->setWordWrap(!oneLine);
    const QMargins margins = statusMessage_->contentsMargins();
    // As tall as the label's own one line, plus a line for each further one.
    const int lines = oneLine ? 1 : kMessageLines;
    const int height = metrics.height() + (lines - 1) * metrics.lineSpacing() + margins.top() + margins.bottom();
    // Fixed: a wrapped label would otherwise ask the status bar for its height at any width.
    if (statusMessage_->height() != height || statusMessage_->maximumHeight() != height)
        statusMessage_->setFixedHeight(height);
    if (statusMessage_->text() != shown) statusMessage_->setText(shown);
}

void QtGameWindow::setStatusFields(const StatusFields& fields) {
    auto set = [](QLabel* label, const std::string& text) {
        const QString q = QString::fromStdString(text);
        if (label->text() != q) label->setText(q);
    };
    const QString message = QString::fromStdString(fields.message);
    if (message != statusMessageText_) {
        statusMessageText_ = message;
        statusMessage_->setToolTip(message);
        fitStatusMessage();
    }
    set(statusMoves_, fields.moves);
    set(statusTime_, fields.time);
    set(statusRecord_, fields.record);
    set(statusOrient_, fields.orient);
    set(statusRenderer_, fields.renderer);
    set(statusTables_, fields.tables);
    if (statusTables_->isHidden() != fields.tables.empty()) statusTables_->setVisible(!fields.tables.empty());
}

// Any dialog or box of ours on the screen (modal or not: the search progress window
// too) pauses the clock until the last one is gone.
void QtGameWindow::noteDialog(QObject* watched, bool shown) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow()) return;
    const bool wasOpen = !openDialogs_.empty();
    if (shown) {
        tabHeld_ = false;  // the dialog takes the keys, a Tab release among them
        openDialogs_.insert(dialog);
        connect(dialog, &QObject::destroyed, this, &QtGameWindow::dialogDestroyed, Qt::UniqueConnection);
    } else {
        openDialogs_.erase(dialog);
    }
    if (wasOpen != !openDialogs_.empty()) notifyPause(TimerPause::ModalBox, !wasOpen);
}

void QtGameWindow::dialogDestroyed(QObject* dialog) {
    if (openDialogs_.erase(dialog) != 0 && openDialogs_.empty()) notifyPause(TimerPause::ModalBox, false);
}

bool QtGameWindow::anyDialogOpen() const { return !openDialogs_.empty(); }

void QtGameWindow::notifyPause(TimerPause reason, bool paused) {
    if (pauseChange_) pauseChange_(reason, paused);
}

QtGameWindow::~QtGameWindow() {
    qApp->removeEventFilter(this);
    // The dock is hidden as the base class deletes it, after this class's members are gone.
    moveDock_->disconnect(this);
    // Child dialogs are deleted by the base class too, when this class's slots are gone.
    for (QDialog* dialog : findChildren<QDialog*>()) dialog->disconnect(this);
}

void QtGameWindow::buildMenus(std::span<const MenuPopup> menus) {
    for (const MenuPopup& popup : menus) {
        QMenu* menu = menuBar()->addMenu(fromUtf8(popup.text));
        std::map<int, QActionGroup*> choices;  // this popup's exclusive choices by number
        for (const MenuItem& item : popup.items) {
            if (item.groupStart) menu->addSeparator();
            // The text after the tab shows as the shortcut; the keys are the shell's.
            QAction* action = menu->addAction(fromUtf8(item.text));
            const int command = item.command;
            action->setData(command);
            if (item.checkable) {
                action->setCheckable(true);
                checkableActions_.emplace(command, action);
            }
            if (item.choice != 0) {
                QActionGroup*& group = choices[item.choice];
                if (!group) group = new QActionGroup(menu);
                group->addAction(action);
            }
            connect(action, &QAction::triggered, this, [this, command] { post_(commandMessage(command)); });
        }
        // An open menu takes the keys: a Tab release there is never seen.
        connect(menu, &QMenu::aboutToShow, this, [this] { tabHeld_ = false; });
    }
}

QAction* QtGameWindow::menuAction(int command) {
    for (QAction* popup : menuBar()->actions())
        for (QAction* action : popup->menu()->actions())
            if (!action->isSeparator() && action->data().toInt() == command) return action;
    return nullptr;
}

bool QtGameWindow::isOurs(QObject* watched) const {
    if (watched == gl_) return true;
    if (!watched->isWidgetType()) return false;
    return static_cast<QWidget*>(watched)->window() == this;
}

bool QtGameWindow::handleKey(QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        if (!key->isAutoRepeat()) tabHeld_ = event->type() == QEvent::KeyPress;
        // Tab is a modifier here; a press still counts as a key press (it stops a solve).
        if (event->type() != QEvent::KeyPress || key->isAutoRepeat()) return true;
    }
    if (event->type() != QEvent::KeyPress) return true;
    switch (key->key()) {
    case Qt::Key_Control: case Qt::Key_Shift: case Qt::Key_Alt: case Qt::Key_Meta:
    case Qt::Key_AltGr: case Qt::Key_Super_L: case Qt::Key_Super_R: case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return false;
    default: break;
    }
    const KeyPress press = mapKeyEvent(*key);
    Message m = plainMessage(MessageKind::KeyDown);
    m.key = press.key;
    m.character = press.character;
    m.modifiers = press.modifiers;
    post_(m);
    return true;
}

bool QtGameWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == stack_ && event->type() == QEvent::Resize) {
        clientResized();
        return false;
    }
    if (watched == statusMessage_ && event->type() == QEvent::Resize) {
        fitStatusMessage();
        return false;
    }
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Hide) {
        noteDialog(watched, type == QEvent::Show);
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) {
        tabHeld_ = false;  // the popup or box gets the keys, the Tab release among them
        return false;
    }
    if (!isOurs(watched)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The move entry line takes the keys typed into it; Escape gives them back to the game.
    if (watched == moveEntry_) {
        if (key->key() != Qt::Key_Escape) return false;
        if (type == QEvent::KeyPress) stack_->currentWidget()->setFocus();
        event->accept();
        return true;
    }
    // Alt with a letter opens a menu through its mnemonic.
    if (key->modifiers().testFlag(Qt::AltModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
        return false;
    if (type == QEvent::ShortcutOverride) {
        event->accept();  // the key comes to us as a key press, not as a shortcut
        return true;
    }
    return handleKey(event);
}

void QtGameWindow::mouseInput(QEvent& event) {
    const QEvent::Type type = event.type();
    Message m;
    Qt::KeyboardModifiers modifiers;
    if (type == QEvent::Wheel) {
        auto& wheel = static_cast<QWheelEvent&>(event);
        m.kind = MessageKind::MouseWheel;
        m.wheelDelta = wheel.angleDelta().y();
        m.x = qRound(wheel.position().x());
        m.y = qRound(wheel.position().y());
        modifiers = wheel.modifiers();
    } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
               type == QEvent::MouseButtonRelease) {
        auto& mouse = static_cast<QMouseEvent&>(event);
        const bool down = type != QEvent::MouseButtonRelease;
        switch (mouse.button()) {
        case Qt::LeftButton: m.kind = down ? MessageKind::LeftButtonDown : MessageKind::LeftButtonUp; break;
        case Qt::RightButton:
            if (!down) return;
            m.kind = MessageKind::RightButtonDown;
            break;
        case Qt::MiddleButton:
            if (!down) return;
            m.kind = MessageKind::MiddleButtonDown;
            break;
        default: return;
        }
        m.x = qRound(mouse.position().x());
        m.y = qRound(mouse.position().y());
        modifiers = mouse.modifiers();
    } else if (type == QEvent::MouseMove) {
        // Only drags matter: the turn preview and the free camera follow the held left button.
        auto& mouse = static_cast<QMouseEvent&>(event);
        if (!mouse.buttons().testFlag(Qt::LeftButton)) return;
        m.kind = MessageKind::PointerMove;
        m.x = qRound(mouse.position().x());
        m.y = qRound(mouse.position().y());
        modifiers = mouse.modifiers();
    } else if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        if (type == QEvent::FocusOut) tabHeld_ = false;
        post_(plainMessage(MessageKind::FocusChange));
        return;
    } else {
        return;
    }
    m.control = modifiers.testFlag(Qt::ControlModifier);
    m.tab = tabHeld_ || modifiers.testFlag(Qt::AltModifier);
    post_(m);
}

void QtGameWindow::clientResized() {
    const QSize size = stack_->size();
    canvas_.resize(size.width(), size.height(), devicePixelRatioF());
    // Until the game repaints, the new area shows the background.
    canvas_.rectangle(0, 0, size.width(), size.height(), Pen::none(), Brush::solid(background_));
    post_(plainMessage(MessageKind::Size));
}

void QtGameWindow::presentImage() { image_->update(); }

QWidget& QtGameWindow::clientArea() { return *image_; }

void QtGameWindow::closeEvent(QCloseEvent* event) {
    // The game decides: the close request goes through the message queue.
    event->ignore();
    post_(plainMessage(MessageKind::Close));
}

void QtGameWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // Keys pressed or released in another window never reach us: forget the Tab.
        if (!isActiveWindow()) tabHeld_ = false;
        post_(plainMessage(MessageKind::FocusChange));
    }
    if (event->type() == QEvent::WindowStateChange) rememberNormalGeometry();
    if (event->type() == QEvent::WindowStateChange && isMinimized() != minimised_) {
        minimised_ = isMinimized();
        notifyPause(TimerPause::Minimised, minimised_);
    }
    QMainWindow::changeEvent(event);
}

void QtGameWindow::messageBox(const std::string& text, const std::string& caption, BoxIcon icon) {
    QMessageBox box(toQtIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, this);
    box.exec();
}

void QtGameWindow::setTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

void QtGameWindow::minimise() { showMinimized(); }

void QtGameWindow::clientSize(int& width, int& height) {
    width = stack_->width();
    height = stack_->height();
}

bool QtGameWindow::hasFocus() { return QGuiApplication::focusWindow() != nullptr; }

void QtGameWindow::cursorPosition(int& x, int& y) {
    const QPoint p = stack_->mapFromGlobal(QCursor::pos());
    x = p.x();
    y = p.y();
}

Canvas* QtGameWindow::beginDrawing() { return &canvas_; }

void QtGameWindow::endDrawing() { presentImage(); }

void QtGameWindow::setBackground(Colour colour) {
    background_ = colour;
    QPalette palette = stack_->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    stack_->setPalette(palette);
    stack_->setAutoFillBackground(true);
}

void QtGameWindow::showRenderer(Renderer renderer) {
    QWidget* page = renderer == Renderer::SolidModel ? glContainer_ : static_cast<QWidget*>(image_);
    if (stack_->currentWidget() == page) return;
    stack_->setCurrentWidget(page);
    page->setFocus();
}

void QtGameWindow::setCommandChecked(int command, bool checked) {
    const auto [first, last] = checkableActions_.equal_range(command);
    for (auto it = first; it != last; ++it) it->second->setChecked(checked);
}

void QtGameWindow::helpBox(const std::string& text, const std::string& caption, BoxIcon) {
    QtHelpDialog dialog(QString::fromStdString(text), QString::fromStdString(caption), this);
    dialog.exec();
}

void QtGameWindow::toggleStatusBar() {
    statusBar()->setVisible(statusBar()->isHidden());
    setCommandChecked(commandNumber(Command::ToggleStatusBar), !statusBar()->isHidden());
}

void QtGameWindow::aboutBox() {
    QtAboutDialog dialog(about_, this);
    dialog.exec();
}

void QtGameWindow::showSearchProgress(const SearchProgressView& view) {
    if (!searchProgress_) searchProgress_ = new QtSearchProgress(this, post_);
    searchProgress_->showView(view);
}

void QtGameWindow::hideSearchProgress() {
    if (searchProgress_) searchProgress_->hideQuietly();
}

void QtGameWindow::tableBox(const TableBox& table) {
    QtTableDialog dialog(table, this);
    dialog.exec();
}

// The move list: a dock at the right, hidden at start. It never takes the keyboard focus,
// so the keys stay the game's.
void QtGameWindow::buildMoveList() {
    moveDock_ = new QDockWidget("Moves", this);
    moveDock_->setObjectName("moveList");
    moveDock_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    auto* panel = new QWidget(moveDock_);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    moveList_ = new QListWidget(panel);
    moveList_->setFocusPolicy(Qt::NoFocus);
    moveList_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(moveList_);
    // The move entry: moves typed in notation, played on Enter; the keyboard goes there
    // only when the player asks (the Type moves key or a click).
    moveEntry_ = new QLineEdit(panel);
    moveEntry_->setObjectName("moveEntry");
    moveEntry_->setPlaceholderText("Type moves: UF UR x'");
    moveEntry_->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(moveEntry_);
    moveEntryError_ = new QLabel(panel);
    moveEntryError_->setObjectName("moveEntryError");
    moveEntryError_->setWordWrap(true);
    moveEntryError_->hide();
    layout->addWidget(moveEntryError_);
    connect(moveEntry_, &QLineEdit::returnPressed, this, [this] { post_(commandMessage(Command::PlayTypedMoves)); });
    moveDock_->setWidget(panel);
    addDockWidget(Qt::RightDockWidgetArea, moveDock_);
    moveDock_->hide();
    // Shown or hidden by the command or by the dock's own close button: the menu follows.
    connect(moveDock_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        setCommandChecked(commandNumber(Command::ToggleMoveList), !moveDock_->isHidden());
        if (visible) moveListChanged();
    });
}

void QtGameWindow::setMoveListSource(std::function<std::vector<MoveListLine>()> source) {
    moveListSource_ = std::move(source);
    moveListChanged();
}

// Many moves in one message (a paste, a randomize) refresh the list once, after it.
void QtGameWindow::moveListChanged() {
    if (moveListRefreshQueued_ || moveDock_->isHidden() || !moveListSource_) return;
    moveListRefreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        moveListRefreshQueued_ = false;
        refreshMoveList();
    });
}

// The moves made, the last of them selected (the current point), then the undone ones greyed.
// Only the lines that differ from the shown ones are touched: an undo in a long game
// changes one item, not all of them.
void QtGameWindow::refreshMoveList() {
    if (moveDock_->isHidden() || !moveListSource_) return;
    std::vector<MoveListLine> lines = moveListSource_();
    const MoveListEdit edit = moveListEdit(moveListShown_, lines);
    const QBrush undone = palette().brush(QPalette::Disabled, QPalette::Text);
    const auto show = [&](QListWidgetItem& item, const MoveListLine& line) {
        item.setText(QString::fromStdString(line.text));
        if (line.undone) item.setForeground(undone);
        else item.setData(Qt::ForegroundRole, QVariant());  // the palette's own colour
    };
    const std::size_t kept = std::min(edit.removed, edit.inserted.size());
    for (std::size_t i = 0; i < kept; ++i) show(*moveList_->item(static_cast<int>(edit.first + i)), edit.inserted[i]);
    if (edit.removed == moveListShown_.size() && kept == 0) {
        moveList_->clear();
    } else {  // from the last one back, so that only the lines after them move up
        for (std::size_t i = edit.removed; i > kept; --i) delete moveList_->takeItem(static_cast<int>(edit.first + i - 1));
    }
    for (std::size_t i = kept; i < edit.inserted.size(); ++i) {
        auto* item = new QListWidgetItem();
        show(*item, edit.inserted[i]);
        moveList_->insertItem(static_cast<int>(edit.first + i), item);
    }
    moveListShown_ = std::move(lines);
    const int current = currentMoveLine(moveListShown_);
    if (current >= 0) {
        moveList_->setCurrentRow(current);
        moveList_->scrollToItem(moveList_->item(current));
    } else {
        moveList_->clearSelection();
        moveList_->scrollToTop();
    }
}

void QtGameWindow::openMoveEntry() {
    if (moveDock_->isHidden()) toggleMoveList();
    moveEntry_->setFocus();
}

std::string QtGameWindow::moveEntryText() { return moveEntry_->text().toStdString(); }

void QtGameWindow::showMoveEntryResult(const std::string& error) {
    if (error.empty()) {
        moveEntry_->clear();
        moveEntryError_->clear();
        moveEntryError_->hide();
        return;
    }
    moveEntryError_->setText(QString::fromStdString(error));
    moveEntryError_->show();
}

std::optional<std::string> QtGameWindow::askText(const std::string& caption, const std::string& prompt) {
    bool ok = false;
    // One line: Enter sets the scramble up; a pasted text of several lines reads the same.
    const QString text = QInputDialog::getText(this, QString::fromStdString(caption), QString::fromStdString(prompt),
                                               QLineEdit::Normal, {}, &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
}

void QtGameWindow::statisticsWindow(const TableBox& summary, const std::string& path) {
    QtStatisticsDialog dialog(summary, path, this);
    dialog.exec();
}

void QtGameWindow::toggleMoveList() {
    moveDock_->setVisible(moveDock_->isHidden());
    // Shown the first time, the list takes a narrow strip; later the player's width stays.
    if (!moveDock_->isHidden() && !moveListSized_) {
        moveListSized_ = true;
        resizeDocks({moveDock_}, {kMoveListWidth}, Qt::Horizontal);
    }
}

void QtGameWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    rememberNormalGeometry();
}

void QtGameWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    rememberNormalGeometry();
}

// The place and size a maximised window goes back to are those it had before.
void QtGameWindow::rememberNormalGeometry() {
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    normalPosition_ = pos();
    normalSize_ = size();
}

WindowState QtGameWindow::windowPlacement() const {
    WindowState state;
    state.x = normalPosition_.x();
    state.y = normalPosition_.y();
    state.width = normalSize_.width();
    state.height = normalSize_.height();
    state.maximised = isMaximized();
    state.moveList = !moveDock_->isHidden();
    return state;
}

void QtGameWindow::restorePlacement(const WindowState& state) {
    if (state.width && state.height) {
        const QScreen* on = screen();
        const QSize wanted(*state.width, *state.height);
        resize(on ? fittedWindowSize(wanted, on->availableGeometry().size(), kFrameAllowance) : wanted);
    }
    // A place on no screen any more (a monitor taken away) is left to the window manager.
    if (state.x && state.y) {
        const QPoint at(*state.x, *state.y);
        if (QGuiApplication::screenAt(at + QPoint(kFrameAllowance.width(), kFrameAllowance.height())))
            move(at);
    }
    rememberNormalGeometry();
    if (state.maximised) setWindowState(windowState() | Qt::WindowMaximized);
    if (state.moveList && moveDock_->isHidden()) toggleMoveList();
}

std::string QtGameWindow::clipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

// The plain text's bytes as the clipboard holds them, not converted to a string.
std::size_t QtGameWindow::clipboardTextSize() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return 0;
    const qsizetype plain = data->data(QStringLiteral("text/plain")).size();
    if (plain > 0) return static_cast<std::size_t>(plain);
    return static_cast<std::size_t>(data->text().size());  // held in another form only
}

void QtGameWindow::setClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}
