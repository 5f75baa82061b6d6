import { AttendancePage } from "./AttendancePage";

export default AttendancePage;
