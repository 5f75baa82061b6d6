import { QcDailyPage } from "./QcDailyPage";

export default QcDailyPage;
