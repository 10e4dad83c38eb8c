#pragma once
// The jumbling window: the cube as solids that turn by any angle (jumble/). A drag on a
// cap turns it and it settles at the nearest stopping angle; the wheel steps the chosen
// axis to its next stopping angle; a blocked turn is refused and its blocking pieces lit.
#include <QElapsedTimer>
#include <QOpenGLWidget>
#include <QTimer>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

#include "jumble/jumble_game.h"
#include "platform/colour.h"

class QLabel;

// The saved jumbling game, in the player's data directory.
inline constexpr const char* kJumbleFileName = "gyrel-jumble.txt";

// What a frame of the jumbling model shows.
struct JumbleScene {
    const jumble::Position* position = nullptr;
    int turningAxis = -1;      // the axis whose cap is drawn turned by `turningAngle`
    double turningAngle = 0;
    std::vector<int> lit;      // pieces drawn lit (the ones blocking a refused turn)
    int markedAxis = -1;       // the axis the wheel turns: its cap's edge is marked
    std::array<Colour, 6> faceColours{};
    double yaw = -35, pitch = 28;  // degrees
};

// Draws the scene into the current GL context at `width` x `height` pixels, with the
// fixed pipeline and lighting; leaves the matrices set for picking.
void drawJumbleScene(const JumbleScene& scene, int width, int height);

class QtJumbleView;

class QtJumbleWindow final : public QWidget {
    Q_OBJECT
public:
    // `savePath` is where Save writes and Load reads the jumbling game.
    QtJumbleWindow(std::array<Colour, 6> faceColours, std::string savePath, QWidget* parent = nullptr);

    const jumble::JumbleGame& game() const { return game_; }
    QString message() const;
    const std::vector<int>& litPieces() const { return scene_.lit; }
    bool animating() const { return animation_.isActive(); }
    int wheelAxis() const { return scene_.markedAxis; }

    // The commands of the window's buttons and keys.
    void undo();
    void redo();
    void scramble();
    void reset();
    void save();
    void load();
    void chooseAxis(int axis);
    // Steps the chosen axis to its next stopping angle in the direction of `sign`,
    // animated; refused with a message when the axis is blocked.
    void stepAxis(int sign);
    // Settles a cap turned by hand to `angle` at its nearest stop, animated.
    void settle(int axis, double angle);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class QtJumbleView;
    void showMessage(const QString& text, bool error = false);
    void refuse(int axis);
    void afterTurn();
    void animationStep();
    void finishAnimation();

    jumble::JumbleGame game_;
    JumbleScene scene_;
    std::string savePath_;
    std::uint32_t scrambleSeed_;
    QtJumbleView* view_;
    QLabel* status_;
    QTimer animation_, unlight_;
    QElapsedTimer animationClock_;
    double animationFrom_ = 0, animationTo_ = 0;
};
