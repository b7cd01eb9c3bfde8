#pragma once

/// Runs one frame up to its drawing, `seconds` of real time after the last: input, first-frame steps, per-frame
/// steps, routines, clips and tweens, late steps, layout, and the freeing of what was destroyed.
void RunFrame(double seconds);
