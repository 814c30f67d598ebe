#pragma once

#include "trainers/controller/controller_model.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zanto {

class PathCanvas;

// The controller trainer's window "コントローラ": the drawing of the microprogrammed controller
// with its clock, instruction register and flag boxes. Every handler calls the model and then
// shows the model's picture.
class ControllerWindow : public QWidget {
    Q_OBJECT
public:
    explicit ControllerWindow(QWidget *parent = nullptr);

    const controller::ControllerModel &model() const { return m_model; }
    PathCanvas *canvas() const { return m_canvas; }

    static QColor activeColour() { return {0, 255, 0}; }
    static QColor stopColour() { return {255, 0, 0}; }

private:
    void Command9_Click();
    void Command13_Click();
    void buildDrawing();
    void showPicture();
    void syncCheckBoxes();

    controller::ControllerModel m_model;
    PathCanvas *m_canvas = nullptr;
    QCheckBox *m_bits[8] = {};
    QCheckBox *m_carry = nullptr;
    QCheckBox *m_zero = nullptr;
    QLineEdit *m_text1 = nullptr;
    QLineEdit *m_text3 = nullptr;
    QHash<QString, QPushButton *> m_buttons; // Command1_r, Command2_k
    QHash<QString, QLabel *> m_labels;       // Label4_k
    QHash<QString, QList<int>> m_wireLines;  // wire name -> canvas line indexes
};

} // namespace zanto
