#pragma once
// A header in a sub-folder that is no layer of its own: play's, named from the root.
