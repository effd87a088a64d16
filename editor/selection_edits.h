#pragma once

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

// The Select tool's edits of the selected object, each one undo step. Each does nothing without a
// selection (the paste without a copied object); a table that is full says so on the tool bar.

// Del: removes the selected entry (the start and the goal stay); answers whether there was a
// selection to act on.
bool deleteSelection(EditorState& state);
// Ctrl+D: a copy of the selected entry 20 level pixels right and down, which becomes the selection.
void duplicateSelection(EditorState& state);
// Ctrl+C: keeps a copy of the selected entry, a warp with both its ends, for Ctrl+V; kept across
// New and Load.
void copySelection(EditorState& state);
// Ctrl+V: the copied entry with its top-left point (a text's point, a warp's entry) at the
// pointer, on the grid while it is on; selected while the Select tool is on.
void pasteCopied(EditorState& state);
// Enter on a selected text: asks its text and colour again, as "t" does; Esc at either question
// leaves the text as it was.
void editSelectedText(pc::Machine& machine, EditorState& state);

// The selection and any drag are dropped, as when the level is replaced or steps back.
void forgetSelection(EditorState& state);

}  // namespace tibo::editor
