/*
 * Defines THelpViewer::ShowTopic, which takes the number of a help topic.
 */
#include "platform/HelpViewer.h"
void THelpViewer::ShowTopic(int) {}
