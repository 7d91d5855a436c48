/*
 * Builds the built-in message table by converting a fixed array of C strings, in index order, into
 * QStrings one by one.
 */
#include "console/core/console_messages.h"

namespace vistrel::console {

MessageTable DefaultMessages() {
    // Each text's place is its index: inserting or removing one shifts every later MessageIndex
    // value and every line of the language file. The last four empty entries keep the count at
    // MessageCount.
    static const char* const texts[MessageCount] = {
        "Could not open:",
        "Invalid Buffer!",
        "Invalid Host!",
        "Data Sent!",
        "Choose a host",
        "No host chosen",
        "Project changed. Save?",
        "Save Project?",
        "Really close Application?",
        "Close Application?",
        "Sending: ",
        "Error Sending: ",
        " to local host",
        " to host: ",
        "Error loading Design File",
        "Could not load Design",
        "Could not open serial port",
        "Port open error",
        "Stream Invalid",
        "Please Restart Program to load Language File",
        "Restart Program",
        "Could not load Language File",
        "Error Loading Language File",
        "Could not open Project File",
        "Error open File",
        "Wrong Language File, not completely loaded",
        "I use Operating System:",
        "Used Cable Number:",
        "Used device:",
        "Used program:",
        "Clear Data?",
        "Could not open data file!",
        "Data changed. Save?",
        "Save Data?",
        "Could not save data. Try again?",
        "Could not save data file!",
        "Home",
        "Guest",
        "Insert",
        "Hide",
        "! Retry?",
        "Error opening work directory",
        "None",
        "Could not find serial port",
        "Choose a folder for slideshow...",
        "An other instance of this Program is already running.",
        "",
        "",
        "",
        "",
    };
    MessageTable table;
    for (int i = 0; i < MessageCount; ++i)
        table[i] = QString::fromLatin1(texts[i]);
    return table;
}

} // namespace vistrel::console
