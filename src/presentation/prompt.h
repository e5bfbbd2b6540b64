// The chooser's prompt: its two lines, or on a narrower screen its words wrapped to the width.
#pragma once

// The rows the prompt takes on a screen of the columns.
int prompt_rows(int columns);

// Prints the prompt for a screen of the columns, each row ended with a line feed.
void print_prompt_rows(int columns);
