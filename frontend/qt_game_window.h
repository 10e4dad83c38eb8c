#pragma once
// The game's main window on Qt: the menu bar, the client area (the 2-D views' retained
// image, or the OpenGL surface when the solid model is shown) and the window-system
// services the game asks for. Every Qt event the game cares about becomes a `Message`
// handed to the post callback; nothing is handled here, so the game's message loop is
// never re-entered from a Qt handler.
//
// Keys: an application event filter takes every key press meant for this window (its
// widgets or the GL surface) before Qt's focus handling and shortcuts, except while a
// menu or a modal box is open. Tab is never used for focus changes: Tab held, like Alt
// held, sets the `tab` flag of mouse messages. Alt is read from each event's modifiers;
// Tab has no modifier flag, so it is tracked from its key events and forgotten whenever
// its release could go unseen: focus or activation lost, a menu, box or dialog opened.
#include <QMainWindow>
#include <functional>
#include <map>
#include <set>
#include <span>

#include "frontend/qt_about_dialog.h"
#include "frontend/qt_canvas.h"
#include "platform/window_system.h"
#include "shell/play/menu.h"
#include "shell/play/solve_timer.h"
#include "shell/store/window_state.h"
#include "platform/message.h"

class QAction;
class QLabel;
#include "shell/play/move_list.h"
#include "platform/message.h"

class QAction;
class QDockWidget;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QtGlSurface;
class QtSearchProgress;
class QWidget;

class QtGameWindow final : public QMainWindow, public WindowSystem {
    Q_OBJECT
public:
    using Post = std::function<void(const Message&)>;
    // Told when the player can no longer play, or again can: `paused` true when the window
    // was minimised or a modal box opened, false when it was restored or the box closed.
    using PauseChange = std::function<void(TimerPause reason, bool paused)>;

    QtGameWindow(std::span<const MenuPopup> menus, AboutTexts about, Post post);
    ~QtGameWindow() override;

    // The surface the OpenGL renderer draws into.
    QtGlSurface& glSurface() { return *gl_; }
    // The widget that shows the 2-D image and takes the mouse there.
    QWidget& clientArea();
    // Asks Qt to show what was drawn into the image since the last paint.
    void presentImage();
    // Installs the receiver of pause changes (none at first).
    void setPauseHandler(PauseChange handler) { pauseChange_ = std::move(handler); }
    // Where the move list panel takes its lines from (the game's history).
    void setMoveListSource(std::function<std::vector<MoveListLine>()> source);
    // The move list panel's list (hidden at start).
    QListWidget& moveList() { return *moveList_; }

    // WindowSystem
    void messageBox(const std::string& text, const std::string& caption, BoxIcon icon) override;
    void setTitle(const std::string& title) override;
    void minimise() override;
    void clientSize(int& width, int& height) override;
    bool hasFocus() override;
    void cursorPosition(int& x, int& y) override;
    Canvas* beginDrawing() override;
    void endDrawing() override;
    void setBackground(Colour colour) override;
    void showRenderer(Renderer renderer) override;
    void aboutBox() override;
    void setCommandChecked(int command, bool checked) override;
    void showSearchProgress(const SearchProgressView& view) override;
    void hideSearchProgress() override;
    // The search progress window, null until a search first showed it.
    QtSearchProgress* searchProgress() { return searchProgress_; }
    void setStatusFields(const StatusFields& fields) override;
    void tableBox(const TableBox& table) override;
    std::string clipboardText() override;
    std::size_t clipboardTextSize() override;
    void setClipboardText(const std::string& text) override;
    void moveListChanged() override;
    void toggleMoveList() override;
    void toggleStatusBar() override;
    void helpBox(const std::string& text, const std::string& caption, BoxIcon icon) override;

    // The menu item that gives `command` (the first, where two do); null when none does.
    QAction* menuAction(int command);
    // True while a dialog or box of the game is on the screen (the clock is paused).
    bool anyDialogOpen() const;
    // Where the window is and how it shows, for the next start (the renderer is the game's).
    WindowState windowPlacement() const;
    // Puts the window where `state` says before it is first shown: its size within the
    // screen's available area, its place when that is on a screen, maximised, the move list.
    void restorePlacement(const WindowState& state);
    void showJumbling() override;
    void openMoveEntry() override;
    std::string moveEntryText() override;
    void showMoveEntryResult(const std::string& error) override;
    std::optional<std::string> askText(const std::string& caption, const std::string& prompt) override;
    void statisticsWindow(const TableBox& summary, const std::string& path) override;
    // The move entry line under the move list, and the error shown beside it.
    QLineEdit& moveEntry() { return *moveEntry_; }
    QLabel& moveEntryError() { return *moveEntryError_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class ImageWidget;

    void buildMenus(std::span<const MenuPopup> menus);
    bool isOurs(QObject* watched) const;
    bool handleKey(QEvent* event);
    // Turns a mouse or wheel event at client point (x, y) into its message.
    void mouseInput(QEvent& event);
    void clientResized();
    void buildStatusBar();
    void notifyPause(TimerPause reason, bool paused);
    void noteDialog(QObject* watched, bool shown);
    void dialogDestroyed(QObject* dialog);
    void fitStatusMessage();
    void rememberNormalGeometry();
    void buildMoveList();
    void refreshMoveList();

    Post post_;
    AboutTexts about_;
    QtCanvas canvas_;
    Colour background_ = 0;
    bool tabHeld_ = false;
    QStackedWidget* stack_ = nullptr;
    ImageWidget* image_ = nullptr;
    QtGlSurface* gl_ = nullptr;
    QWidget* glContainer_ = nullptr;
    std::multimap<int, QAction*> checkableActions_;  // by command number
    std::set<QObject*> openDialogs_;  // our dialogs and boxes on the screen
    QPoint normalPosition_;           // the frame's place when neither maximised nor minimised
    QSize normalSize_;                // and the window's size then
    QString statusMessageText_;       // the whole message (the label may show it cut)
    QtSearchProgress* searchProgress_ = nullptr;
    PauseChange pauseChange_;
    bool minimised_ = false;
    // The status bar's labels, in the order of StatusFields.
    QLabel* statusMessage_ = nullptr;
    QLabel* statusMoves_ = nullptr;
    QLabel* statusTime_ = nullptr;
    QLabel* statusRecord_ = nullptr;
    QLabel* statusOrient_ = nullptr;
    QLabel* statusRenderer_ = nullptr;
    QLabel* statusTables_ = nullptr;  // the background table build, beside the message
    QDockWidget* moveDock_ = nullptr;
    QListWidget* moveList_ = nullptr;
    QLineEdit* moveEntry_ = nullptr;
    QLabel* moveEntryError_ = nullptr;
    std::function<std::vector<MoveListLine>()> moveListSource_;
    std::vector<MoveListLine> moveListShown_;  // what the list widget holds
    bool moveListRefreshQueued_ = false;
    bool moveListSized_ = false;
};
