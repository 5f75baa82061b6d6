/** A value bound to a numbered parameter ($1, $2, …). */
export type SqlValue = string | number | null;

export type Row = Record<string, unknown>;

export const SQLITE_PLATFORM = "desktop-sqlite";
export const BROWSER_PLATFORM = "browser-indexeddb";
export type DbPlatform = typeof SQLITE_PLATFORM | typeof BROWSER_PLATFORM;

export interface ExecuteResult {
  rowsAffected: number;
}

export interface DbAdapter {
  readonly platform: DbPlatform;
  init(): Promise<void>;
  execute(sql: string, params?: readonly SqlValue[]): Promise<ExecuteResult>;
  select<T extends Row = Row>(sql: string, params?: readonly SqlValue[]): Promise<T[]>;
  close(): Promise<void>;
}
