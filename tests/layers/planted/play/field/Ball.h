#pragma once
// A header of a nested layer, reached from the folder above.
