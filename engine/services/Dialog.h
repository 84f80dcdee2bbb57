#pragma once
// The platform's modal dialog: a light sheet in the middle of the dimmed screen with a title,
// a message, optional detail lines and one or two buttons side by side. It takes every press
// and key while it is up (the back key presses its back button). A press on a button closes
// the dialog, then runs the button's action.
//
// Object names: the root is the dialog's `name`; each button is an object of its own name,
// so automation scripts press them ("AlertOK", "DialogYes", "StoreBuy" ...).

#include <functional>
#include <string>
#include <vector>

namespace nitro {

class GameObject;

struct DialogButton {
    std::string name;   // the button object's name
    std::string label;  // what it says
    bool primary = false;
    std::function<void()> onClick;
};

struct DialogSpec {
    std::string name = "Dialog";
    std::string title;
    std::string message;
    std::string detail;                 // a larger line under the message (a price), or empty
    std::string note;                   // a small line under it, or empty
    std::vector<DialogButton> buttons;  // left to right, one or two
    std::string backButton;             // the button the back key presses, or none
};

// Opens the dialog over everything in the running engine's scene; null without one.
GameObject* openDialog(DialogSpec request);

}  // namespace nitro
