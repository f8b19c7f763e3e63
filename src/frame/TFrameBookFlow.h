#pragma once
// What the start guide, the new-book and open commands and the two side
// windows (organizer and automatic layout) leave each other between posted
// messages: which window opens after the next new book or conversion, and
// why a side window closed. Kept by the frame; its command groups and the
// side windows' adapters read and set it. Flags are 0 or 1 unless noted.

#include "autolayout/TQVXCaptionOption.h"

struct TFrameBookFlow {
    // Set by the organizer command and the start guide until a new book opened.
    int openOrganizerAfterNew = 0;
    // Set by the start guide; cleared when the new-book dialog is cancelled.
    int openAutoLayoutAfter = 0;
    // The choice made in the start guide or the Selvaro dialog; -1 before.
    int startGuideChoice = -1;
    // Set by template choice 101 when the book's type asks for a conversion:
    // the automatic layout opens after the next conversion.
    int openAutoLayoutAfterConvert = 0;

    TQVXCaptionOption captionOption;
    // The automatic layout was started from the organizer, or for the photos
    // of a freshly opened book.
    int autoLayoutFromOrganizer = 0;
    int autoLayoutForFiles = 0;
    // Set by the side windows before they close.
    int newProjectAfter = 0;
    int autoLayoutAfterOrganizer = 0;
    int closeProjectAfter = 0;
    // 1 while the organizer is closed and reopened for a conversion.
    int organizerReopen = 0;
    // The template open asks for the automatic layout after the conversion.
    int pendingAutoLayout = 0;
    // A template was opened into the organizer.
    int templateInOrganizer = 0;
};
