#pragma once
// The editor's own text prompts and messages: plain boxes over the editor in the small
// font, with the game's OK and Cancel buttons.
#include <memory>
#include <string>

#include "ui/DialogOK.h"
#include "ui/DialogTextInput.h"
#include "ui/DialogYesNo.h"

class TResources;

struct TEditorPromptOptions {
    bool NumbersOnly = false;
    int MaxLength = 25;
    bool FileNameSafe = false; // refuses the characters file names cannot hold
    bool AllowEmpty = false;
    int Red = 255, Green = 255, Blue = 255; // the caption's colour
};

// The dialogs' fonts and button captions come from `resources`.

// A started text prompt with OK and Cancel.
std::unique_ptr<TDialogTextInput> CreateEditorPrompt(const TResources& resources, const std::string& caption,
                                                     const std::string& text,
                                                     const TEditorPromptOptions& options);
// A started message with OK; red for errors and warnings.
std::unique_ptr<TDialogOK> CreateEditorMessage(const TResources& resources, const std::string& text,
                                               bool red);
// A started question with Yes and No, in red (it asks before something is replaced).
std::unique_ptr<TDialogYesNo> CreateEditorQuestion(const TResources& resources, const std::string& text);
