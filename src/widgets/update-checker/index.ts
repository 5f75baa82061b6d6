export { UpdateChecker, UpdateBanner } from "./UpdateChecker";
