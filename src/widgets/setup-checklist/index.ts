export { SetupChecklist } from "./SetupChecklist";
export { decideChecklist, doneSteps, progressOf, STEPS as SETUP_STEPS } from "./model";
