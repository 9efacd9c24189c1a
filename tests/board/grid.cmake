# Tests of the grid, layouts, diseases and the particle table (added as they come).
