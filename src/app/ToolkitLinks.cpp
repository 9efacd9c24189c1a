/*
 * Defines the one shared ToolkitLinks object; its entries start out empty.
 */
#include "app/ToolkitLinks.h"

TToolkitLinks ToolkitLinks;
