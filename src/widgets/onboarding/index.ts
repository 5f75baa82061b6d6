export { OnboardingTour } from "./OnboardingTour";
