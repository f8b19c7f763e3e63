#pragma once
// What the start guide, the new-book and open commands and the two side
// windows (organizer and automatic layout) leave each other between posted
// messages: which window opens after the next new book or conversion, and
// why a side window closed. The frame's book state holds them
// (IFrameBookState); everyone else asks and tells it by these names.

enum class EFrameBookFlow {
    // The organizer opens once the next new book is made: set by the
    // organizer command, the start guide and the side windows.
    OrganizerAfterNewBook,
    // The automatic layout was asked for (the start guide, its commands);
    // forgotten when the new-book dialog is cancelled.
    AutoLayoutAsked,
    // A template opened for the automatic layout whose book type converts
    // first.
    AutoLayoutAfterConversion,
    // The automatic layout was started from the organizer, or for the
    // photos of a freshly opened book.
    AutoLayoutFromOrganizer,
    AutoLayoutForFiles,
    // Left by the side windows before they close: a new book, the automatic
    // layout again, or the book's close follows.
    NewBookAfterAutoLayout,
    AutoLayoutAgain,
    CloseBookAfterAutoLayout,
    // The organizer is closed and opened again for a conversion.
    OrganizerReopening,
    // A template was opened into the organizer.
    TemplateInOrganizer,
};
