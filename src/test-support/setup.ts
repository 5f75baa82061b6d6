// Vitest setup: the suites share the machine with builds and browsers, so the DOM queries that
// wait for a redraw get more than testing-library's default second before they give up.
import { configure } from "@testing-library/react";

configure({ asyncUtilTimeout: 5000 });
